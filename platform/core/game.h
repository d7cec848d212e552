#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/transform_change_log.h"

namespace lumivar {

// Builds the objects of one scene into the game; returns false and fills
// `error` when the scene cannot be built (nothing of it is left behind).
using SceneSource = std::function<bool(Game& game, std::string& error)>;

struct GameOptions {
    uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 8;  // a long frame drops time rather than spiralling
};

// Owns the world: the active scene's objects, the ones that survive scene
// loads, time, the engine modules (physics, animation, audio, input, the
// preference store), the debug log, the trace and the random source.
class Game {
public:
    explicit Game(GameOptions options = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // --- the frame loop -------------------------------------------------
    // Runs one frame that took `unscaledDelta` seconds of real time.
    void RunFrame(double unscaledDelta);
    const Time& GetTime() const { return time_; }
    // Negative scales count as 0. While the scale is held, a write only
    // changes the scale the release will bring back.
    void SetTimeScale(float scale);
    // The pause: holds the time scale at 0 until the release, which restores
    // the scale the game had, or the last one written meanwhile. So a slow
    // motion that ends under the pause panel does not set the game running
    // behind it. Holding twice is holding once.
    void HoldTimeScale();
    void ReleaseTimeScale();
    bool TimeScaleHeld() const { return timeScaleHeld_; }
    // The scale the game runs at once nothing holds it: the scale now, or
    // the one the release will bring back.
    float UnheldTimeScale() const { return timeScaleHeld_ ? scaleAfterHold_ : time_.timeScale_; }

    // --- services ---------------------------------------------------------
    DebugLog& Log() { return log_; }
    Trace& GetTrace() { return trace_; }
    Random& GetRandom() { return random_; }
    TypeRegistry& Types() { return types_; }
    // The watched transforms written since the physics last looked.
    TransformChangeLog& TransformChanges() { return transformChanges_; }
    const TypeRegistry& Types() const { return types_; }
    SequenceScheduler& Sequences() { return sequences_; }
    // Class-wide values of a behaviour type: one T per game (class_values.h).
    template <typename T>
    T& ClassValues() { return classValues_.Get<T>(); }
    // The folder that content files name their sounds, clips and scenes from.
    const std::string& ContentRoot() const { return contentRoot_; }
    void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }

    template <typename M>
    M& AddModule(std::unique_ptr<M> module);
    template <typename M>
    M* FindModule() const;

    // --- objects ----------------------------------------------------------
    // A new object, active, at the origin. It is live (OnCreate, OnEnable) once
    // its components are added: immediately for components added later.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Creates objects without running any hooks until FinishBatch: used by the
    // loader and by spawning, so components see every sibling on OnCreate.
    void BeginBatch();
    void FinishBatch();
    // Drops everything created since BeginBatch, running no hooks (a failed load).
    void AbandonBatch();

    // Destroys at the end of the frame in which `delay` seconds of game time have passed.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    // Destroys now: handles go empty at once, memory is reclaimed at frame end.
    void DestroyImmediate(SceneObject& object);

    // A copy of `original` and its descendants with its components; references
    // inside the copied hierarchy point to the copies. The copy is active.
    SceneObject& Spawn(const SceneObject& original, const Vec3& position, const Quat& rotation,
                       SceneObject* parent = nullptr);

    void KeepAcrossLoads(SceneObject& object);

    SceneObject* FindWithTag(std::string_view tag) const;  // first active match
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    SceneObject* Find(std::string_view name) const;       // first active match, or a path
    SceneObject* FindIncludingInactive(std::string_view name) const;
    template <typename T>
    T* FindComponentOfType() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    // --- scenes -----------------------------------------------------------
    void RegisterScene(int buildIndex, SceneSource source);
    bool HasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    // Loads at the end of the current frame.
    void LoadScene(int buildIndex);
    // Loads now (start-up and tests); false with `error` if the scene cannot be built.
    bool LoadSceneNow(int buildIndex, std::string& error);
    int ActiveSceneIndex() const { return activeScene_; }
    bool SceneLoadPending() const { return pendingScene_ >= 0; }
    int ScenesLoaded() const { return scenesLoaded_; }
    // True while a scene's objects are destroyed wholesale (a scene load, the
    // game's end): their last hooks must not reach into a world that goes
    // with them.
    bool ClearingScene() const { return clearingScene_; }

    // --- hook plumbing for engine modules -------------------------------
    // Calls `call` on a behaviour, catching a MissingReference so one faulty
    // hook stops alone; `hook` names it in the log line.
    template <typename F>
    void Guard(Behaviour& behaviour, const char* hook, F&& call);
    // Calls the named operation on every component of an active `object` that
    // has it, disabled behaviours included (clip events, UI bindings);
    // returns how many were called.
    int SendOperation(SceneObject& object, std::string_view operation, const OperationArg& arg);
    // Every behaviour of an active `object`, enabled or not: trigger and
    // contact events reach disabled behaviours too, so a behaviour can
    // enable itself in answer to one.
    template <typename F>
    void ForEachEventReceiver(SceneObject& object, const char* hook, F&& call);
    // Every live behaviour on `object`, for event delivery.
    template <typename F>
    void ForEachLiveBehaviour(SceneObject& object, const char* hook, F&& call);
    void CallOperation(Component& target, const OperationInfo& op, const OperationArg& arg);

private:
    friend class SceneObject;
    friend class Behaviour;

    template <typename Accept, typename F>
    void ForEachBehaviour(SceneObject& object, const char* hook, Accept&& accept, F&& call);

    void RegisterComponent(Component& component, const TypeInfoBase& type);
    void Activate(Component& component);    // its object became active
    void Deactivate(Component& component);  // its object became inactive
    void SetLive(Component& component, bool live);
    void Materialise(Component& component);  // joins the per-hook lists
    void RunPendingFirstFrames();
    void RunFirstFrame(Behaviour& behaviour);
    SceneObject* FindNamed(std::string_view name, bool activeOnly) const;
    void RunHookList(int list, void (Behaviour::*hook)(), const char* name);
    void MarkDestroyed(SceneObject& object);
    void ReleaseComponent(Component& component);
    void ProcessDestructions();
    void PerformSceneLoad(int buildIndex);
    void CompactHookLists();
    void RemoveFromHookLists(Behaviour& behaviour);
    void ReportFault(Behaviour& behaviour, const char* hook, const char* what);
    SequenceClock Clock() const;

    GameOptions options_;
    std::string contentRoot_ = "content";
    DebugLog log_;
    Trace trace_;
    TransformChangeLog transformChanges_;
    Random random_;
    TypeRegistry types_;
    HandleTable handles_;
    SequenceScheduler sequences_;
    ClassValueStore classValues_;
    Time time_;
    double physicsAccumulator_ = 0.0;
    bool timeScaleHeld_ = false;  // the pause holds the scale at 0
    float scaleAfterHold_ = 1.0f;  // what the release restores

    std::vector<std::unique_ptr<EngineModule>> modules_;
    struct FoundModule {
        void* module = nullptr;  // the first module that is an M, or none
        bool known = false;
    };
    mutable std::vector<FoundModule> foundModules_;  // FindModule's answers, by CastSlot<M>()
    bool closing_ = false;  // the modules are going: nothing found is remembered
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Behaviour*> hookLists_[3];                 // frame, physics step, late frame
    std::vector<Ref<Behaviour>> pendingFirstFrame_;  // enabled, OnFirstFrame not yet run
    std::vector<Ref<Behaviour>> firstFrameScratch_;
    bool hookListsDirty_ = false;
    bool reclaimPending_ = false;  // an object or component was destroyed since the last reclaim
    bool clearingScene_ = false;  // see ClearingScene()

    struct DelayedDestruction {
        Ref<SceneObject> object;
        Ref<Component> component;
        double when;
    };
    std::vector<DelayedDestruction> delayedDestructions_;

    std::vector<size_t> batchStarts_;  // index in objects_ where each open batch began

    std::map<int, SceneSource> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int scenesLoaded_ = 0;
};

template <typename M>
M& Game::AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules_.push_back(std::move(module));
    foundModules_.clear();
    return ref;
}

template <typename M>
M* Game::FindModule() const {
    // Asked every frame by modules and behaviours; modules are only added,
    // and all go with the game, so an answer holds until the next one is added.
    const size_t slot = CastSlot<M>();
    if (slot < foundModules_.size() && foundModules_[slot].known) return static_cast<M*>(foundModules_[slot].module);
    M* found = nullptr;
    for (const auto& module : modules_)
        if ((found = dynamic_cast<M*>(module.get())) != nullptr) break;
    if (!closing_) {
        if (slot >= foundModules_.size()) foundModules_.resize(slot + 1);
        foundModules_[slot] = {const_cast<std::remove_const_t<M>*>(found), true};
    }
    return found;
}

template <typename T>
T& SceneObject::AddComponent() {
    TypeRegistry& types = game_->Types();
    const TypeInfoBase* type = types.Find<T>();
    if (type == nullptr) type = &types.Register<T>(typeid(T).name());
    auto component = std::make_unique<T>();
    T& ref = *component;
    AttachComponent(std::move(component), *type);
    return ref;
}

template <typename T>
T* Game::FindComponentOfType() const {
    for (const auto& object : objects_)
        if (object->ActiveInHierarchy() && !object->IsDestroyed())
            if (T* t = object->GetComponent<T>()) return t;
    return nullptr;
}

template <typename F>
void Game::Guard(Behaviour& behaviour, const char* hook, F&& call) {
    try {
        call();
    } catch (const MissingReference& e) {
        ReportFault(behaviour, hook, e.what());
    }
}

template <typename Accept, typename F>
void Game::ForEachBehaviour(SceneObject& object, const char* hook, Accept&& accept, F&& call) {
    // Index loop: a handler may add components, or deactivate the object, while we deliver.
    for (size_t i = 0; i < object.components_.size() && object.ActiveInHierarchy(); ++i) {
        Component* c = object.components_[i].get();
        if (c->IsDestroyed() || !c->Type().IsBehaviour()) continue;
        Behaviour& b = static_cast<Behaviour&>(*c);
        if (accept(b)) Guard(b, hook, [&] { call(b); });
    }
}

template <typename F>
void Game::ForEachLiveBehaviour(SceneObject& object, const char* hook, F&& call) {
    ForEachBehaviour(object, hook, [](const Behaviour& b) { return b.IsActiveAndEnabled(); }, call);
}

template <typename F>
void Game::ForEachEventReceiver(SceneObject& object, const char* hook, F&& call) {
    ForEachBehaviour(object, hook, [](const Behaviour& b) { return b.created_; }, call);
}

}  // namespace lumivar
