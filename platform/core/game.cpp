#include "platform/core/game.h"

#include <algorithm>
#include <unordered_map>

namespace lumivar {

namespace {

enum HookList { kFrameList = 0, kPhysicsList = 1, kLateList = 2 };
// Indexed by HookList: an entry is the type flag that puts a behaviour into the list of the same
// index, so the two orders must agree.
constexpr uint32_t kHookOfList[3] = {kHookFrame, kHookPhysicsStep, kHookLateFrame};
constexpr uint32_t kNoSlot = ~0u;

}  // namespace

Game::Game(GameOptions options) : options_(options), random_(options.seed), sequences_(log_) {
    log_.AddListener([this](std::string_view line) {
        if (trace_.Enabled()) trace_.Event("log", {{"message", line}});
    });
}

Game::~Game() {
    // Behaviours' last hooks run while the world is still whole. Index loop:
    // an OnDestroy may still create objects.
    clearingScene_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (!object.destroyed_ && object.transform_.Parent() == nullptr) MarkDestroyed(object);
    }
    closing_ = true;
    foundModules_.clear();
    // Last added first: a module is built on those added before it (the
    // sound device pulls from the mixer), so it goes while they are whole.
    while (!modules_.empty()) modules_.pop_back();
}

// --- the frame loop -----------------------------------------------------

void Game::RunFrame(double unscaledDelta) {
    // 1. Clocks and input. The frame's scaled time is fixed here: a pause or
    // a resume by this frame's input takes effect from the next frame, so
    // the physics clock never runs ahead of game time or falls behind it.
    ++time_.frame_;
    const double scaledDelta = unscaledDelta * time_.timeScale_;
    time_.unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    time_.deltaTime_ = static_cast<float>(scaledDelta);
    time_.gameTime_ += scaledDelta;
    time_.realTime_ += unscaledDelta;
    time_.realDeltaTime_ = unscaledDelta;
    trace_.SetClock(time_.realTime_, time_.frame_);
    // Behaviours that went live since the last frame (a loaded scene, a
    // controller enabled with its buttons) start before the frame's input,
    // so a press finds them set up: a first-frame set-up that came after
    // the press would undo it.
    RunPendingFirstFrames();
    for (auto& module : modules_) module->LatchInput(*this);

    // 2. Physics steps on the fixed delta; a time scale of 0 runs none.
    physicsAccumulator_ += scaledDelta;
    int steps = 0;
    constexpr double kStepTolerance = 1e-9;  // frames whose sum rounds just below a step still make one
    while (physicsAccumulator_ + kStepTolerance >= Time::kFixedDeltaTime &&
           steps < options_.maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        time_.physicsTime_ += Time::kFixedDeltaTime;
        time_.inPhysicsStep_ = true;
        RunPendingFirstFrames();
        RunHookList(kPhysicsList, &Behaviour::OnPhysicsStep, "OnPhysicsStep");
        for (auto& module : modules_) module->Simulate(*this, Time::kFixedDeltaTime);
        for (auto& module : modules_) module->DeliverPhysicsEvents(*this);
        time_.inPhysicsStep_ = false;
    }
    if (steps == options_.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0.0;  // drop what could not be simulated

    // 3. Frame hooks.
    RunPendingFirstFrames();
    RunHookList(kFrameList, &Behaviour::OnFrame, "OnFrame");

    // 4. Timed sequences.
    sequences_.ResumeDue(Clock());

    // 5. Animation.
    for (auto& module : modules_) module->Animate(*this, time_.deltaTime_);

    // 6. Late hooks.
    RunHookList(kLateList, &Behaviour::OnLateFrame, "OnLateFrame");

    // 7. Presentation.
    for (auto& module : modules_) module->Present(*this);

    // 8. End of frame: stores flush, objects die, a requested scene loads.
    for (auto& module : modules_) module->EndOfFrame(*this);
    ProcessDestructions();
    if (pendingScene_ >= 0) {
        const int scene = pendingScene_;
        pendingScene_ = -1;
        PerformSceneLoad(scene);
    }
}

void Game::SetTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    // While time is held, only the remembered scale changes. Hold at 1, set 0.5, release: time
    // resumes at 0.5.
    scaleAfterHold_ = scale;
    if (timeScaleHeld_) return;
    time_.timeScale_ = scale;
    trace_.Event("time_scale", {{"value", static_cast<double>(scale)}});
}

void Game::HoldTimeScale() {
    // A second hold must do nothing: it would save the held 0 as the scale to return to, and the
    // release would leave time stopped. Holds are not counted, so one release ends them.
    if (timeScaleHeld_) return;
    scaleAfterHold_ = time_.timeScale_;
    timeScaleHeld_ = true;
    time_.timeScale_ = 0.0f;
    trace_.Event("time_scale", {{"value", 0.0}});
}

void Game::ReleaseTimeScale() {
    if (!timeScaleHeld_) return;
    // Cleared before SetTimeScale, which would otherwise remember the scale without applying it.
    timeScaleHeld_ = false;
    SetTimeScale(scaleAfterHold_);
}

SequenceClock Game::Clock() const { return {time_.frame_, time_.gameTime_, time_.realTime_}; }

void Game::RunHookList(int list, void (Behaviour::*hook)(), const char* name) {
    std::vector<Behaviour*>& behaviours = hookLists_[list];
    const size_t count = behaviours.size();  // those added during the pass wait a frame
    // Walks by index because a hook may add behaviours and make the vector reallocate. An entry is
    // null when its behaviour was destroyed, and a disabled behaviour keeps its entry but is
    // passed over.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b == nullptr || !b->live_) continue;
        // A behaviour that went live after the last RunPendingFirstFrames is set up here, ahead of
        // its first regular hook. OnFirstFrame may disable or destroy it, so live_ is read again;
        // the memory lasts until ProcessDestructions.
        if (!b->firstFrameDone_) {
            RunFirstFrame(*b);
            if (!b->live_) continue;
        }
        Guard(*b, name, [b, hook] { (b->*hook)(); });
    }
}

void Game::RunPendingFirstFrames() {
    if (pendingFirstFrame_.empty()) return;
    // Swap out: a first-frame hook may enable more behaviours, which wait
    // for the next pass. Both vectors keep their capacity.
    firstFrameScratch_.swap(pendingFirstFrame_);
    for (const Ref<Behaviour>& ref : firstFrameScratch_) {
        Behaviour* b = ref.Get();
        if (b == nullptr) continue;
        // Cleared even when the behaviour is no longer live, so that SetLive can queue it again
        // when it is next enabled.
        b->firstFramePending_ = false;
        if (b->live_ && !b->firstFrameDone_) RunFirstFrame(*b);
    }
    firstFrameScratch_.clear();
}

void Game::RunFirstFrame(Behaviour& behaviour) {
    // Set before the hook, so a behaviour that disables and re-enables itself inside OnFirstFrame
    // is not queued for a second one. HasStarted is therefore already true during the hook.
    behaviour.firstFrameDone_ = true;
    Guard(behaviour, "OnFirstFrame", [&] { behaviour.OnFirstFrame(); });
}

void Game::ReportFault(Behaviour& behaviour, const char* hook, const char* what) {
    log_.Write(std::string("MissingReference in ") + hook + " of " + behaviour.Label() + ": " + what);
}

void Game::CallOperation(Component& target, const OperationInfo& op, const OperationArg& arg) {
    if (target.IsDestroyed()) return;
    try {
        op.invoke(target, arg);
    } catch (const MissingReference& e) {
        log_.Write("MissingReference in " + op.name + " of " + target.Label() + ": " + e.what());
    }
}

int Game::SendOperation(SceneObject& object, std::string_view operation, const OperationArg& arg) {
    // Every component of an active object, a disabled behaviour too: a set
    // piece that disables a controller still expects its presses to set flags.
    // Index loop: an operation may add components or deactivate the object.
    int called = 0;
    for (size_t i = 0; i < object.components_.size() && object.ActiveInHierarchy(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        // A behaviour counts from OnCreate on, whether enabled or not. Other components have no
        // such step, so being live is their test.
        const bool reached = c.type_->IsBehaviour() ? static_cast<Behaviour&>(c).created_ : c.live_;
        if (!reached) continue;
        const OperationInfo* op = c.type_->FindOperation(operation);
        // The argument kind must match exactly. A mismatch is not counted, and
        // OperationBinding::Invoke relies on a count of 0 to try again without an argument.
        if (op == nullptr || op->arg != KindOf(arg)) continue;
        CallOperation(c, *op, arg);
        ++called;
    }
    return called;
}

// --- objects and components -------------------------------------------

SceneObject& Game::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.slot_ = handles_.Acquire(&ref);
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        ref.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&ref.transform_);
    }
    // In a batch both flags are left alone. RegisterComponent sees materialised_ unset and holds
    // back list entries and hooks until FinishBatch.
    if (batchStarts_.empty()) {
        ref.materialised_ = true;
        ref.activeInHierarchy_ = parent == nullptr || parent->ActiveInHierarchy();
    }
    return ref;
}

void Game::RegisterComponent(Component& component, const TypeInfoBase& type) {
    component.type_ = &type;
    // A component of a class its type does not describe casts the slow way.
    component.casts_ = std::type_index(typeid(component)) == type.Type() ? &type.Casts() : nullptr;
    component.slot_ = handles_.Acquire(&component);
    if (component.owner_->materialised_) {
        Materialise(component);
        if (component.owner_->ActiveInHierarchy()) Activate(component);
    }
}

// Enters a behaviour in the list of each frame hook its type overrides and keeps the index, so
// RemoveFromHookLists can find the entry without a search. It must run once per component, or a
// hook would be called twice a frame.
void Game::Materialise(Component& component) {
    if (!component.type_->IsBehaviour()) return;
    Behaviour& b = static_cast<Behaviour&>(component);
    for (int list = 0; list < 3; ++list) {
        if ((component.type_->Hooks() & kHookOfList[list]) == 0) continue;
        b.hookSlots_[list] = static_cast<uint32_t>(hookLists_[list].size());
        hookLists_[list].push_back(&b);
    }
}

void Game::Activate(Component& component) {
    if (!component.type_->IsBehaviour()) {
        SetLive(component, true);
        return;
    }
    Behaviour& b = static_cast<Behaviour&>(component);
    if (!b.created_) {
        // Set before OnCreate, so OnCreate is not entered again if the hook leads back here.
        b.created_ = true;
        Guard(b, "OnCreate", [&] { b.OnCreate(); });
    }
    // OnCreate may have disabled the behaviour, deactivated its object or destroyed it, so all
    // three are tested after the hook.
    if (b.enabled_ && b.Object().ActiveInHierarchy() && !b.destroyed_) SetLive(b, true);
}

// Stops sequences as well as going out of the live state. SetEnabled calls SetLive directly
// instead, so merely disabling a behaviour leaves its sequences running.
void Game::Deactivate(Component& component) {
    SetLive(component, false);
    if (component.type_->IsBehaviour()) sequences_.StopAll(static_cast<Behaviour&>(component));
}

void Game::SetLive(Component& component, bool live) {
    // Repeated calls end here, so OnEnable and OnDisable run on real changes only. live_ is
    // updated before the hooks, and IsLive already gives the new state inside them.
    if (component.live_ == live) return;
    component.live_ = live;
    component.OnLiveChanged(live);
    if (!component.type_->IsBehaviour()) return;
    Behaviour& b = static_cast<Behaviour&>(component);
    if (live) {
        // The pending flag keeps a behaviour switched off and on again before the next pass from
        // being queued twice. The queue holds a Ref because the behaviour may be freed before that
        // pass.
        if (!b.firstFrameDone_ && !b.firstFramePending_) {
            b.firstFramePending_ = true;
            pendingFirstFrame_.push_back(b.SelfRef<Behaviour>());
        }
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
    } else {
        Guard(b, "OnDisable", [&] { b.OnDisable(); });
    }
}

// Batches nest as a stack of start indices into objects_. If an outer batch starts at 5 and an
// inner one at 12, the outer range also covers the inner objects, so finishing the inner one needs
// no more than a pop.
void Game::BeginBatch() { batchStarts_.push_back(objects_.size()); }

void Game::FinishBatch() {
    const size_t start = batchStarts_.back();
    batchStarts_.pop_back();
    if (!batchStarts_.empty()) return;  // the outermost batch goes live as a whole

    const size_t end = objects_.size();
    // Collected up front because hooks may create objects and make objects_ grow. With the batch
    // already popped, those newcomers go live by themselves in CreateObject and RegisterComponent.
    std::vector<SceneObject*> batch;
    for (size_t i = start; i < end; ++i)
        if (!objects_[i]->destroyed_) batch.push_back(objects_[i].get());
    for (SceneObject* object : batch) {
        object->materialised_ = true;
        for (auto& c : object->components_)
            if (!c->destroyed_) Materialise(*c);
    }
    // The whole batch is active in the hierarchy before the first OnCreate, so
    // a hook finds every object of its scene by name or tag wherever the
    // object stands in the file. Then the hooks run from the roots of the
    // batch down, in creation order.
    std::vector<SceneObject*> roots;
    for (SceneObject* object : batch) {
        const Transform* parent = object->transform_.Parent();
        // A parent outside the batch also makes a root, as when Spawn places a copy under a live
        // object; the copy then takes its activity from that parent.
        const bool rootOfBatch =
            parent == nullptr || std::find(batch.begin(), batch.end(), &parent->Object()) == batch.end();
        if (!rootOfBatch) continue;
        roots.push_back(object);
        object->MarkActive(parent == nullptr || parent->Object().ActiveInHierarchy());
    }
    for (SceneObject* object : roots) object->ActivateMarked();
}

void Game::AbandonBatch() {
    const size_t start = batchStarts_.back();
    batchStarts_.pop_back();

    // No hook has run for these objects: release them silently.
    for (size_t i = start; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        for (auto& c : object.components_) {
            if (c->destroyed_) continue;
            // Marked as well as released: the second loop reads destroyed_ on the owners to tell
            // parents that go from parents that stay.
            c->destroyed_ = true;
            handles_.Release(c->slot_);
        }
        if (!object.destroyed_) {
            object.destroyed_ = true;
            handles_.Release(object.slot_);
        }
    }
    // Children of objects that stay (an outer batch's, or a live parent) are unhooked.
    for (size_t i = start; i < objects_.size(); ++i) {
        Transform& transform = objects_[i]->transform_;
        Transform* parent = transform.parent_;
        // A parent that goes with the batch needs no unlinking. One that stays would keep a
        // pointer to a freed transform in children_.
        if (parent == nullptr || parent->owner_->destroyed_) continue;
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &transform));
    }
    // The memory can go at once, unlike after MarkDestroyed, because no hook list holds these
    // behaviours: they were not materialised.
    objects_.erase(objects_.begin() + static_cast<long>(start), objects_.end());
}

void Game::Destroy(SceneObject& object, float delay) {
    if (object.destroyed_) return;
    // Queued even with a delay of 0, and carried out by ProcessDestructions. The due time is in
    // game time: a delay of 2 asked for at 10 falls due at 12, which takes four real seconds at
    // scale 0.5 and does not come while the scale is 0.
    delayedDestructions_.push_back({object.SelfRef(), Ref<Component>(), time_.gameTime_ + delay});
}

void Game::Destroy(Component& component) {
    if (component.destroyed_) return;
    delayedDestructions_.push_back({Ref<SceneObject>(), component.SelfRef(), time_.gameTime_});
}

// Runs the last hooks before returning. The memory stays until ProcessDestructions, so hooks
// further up the call stack can still return through it.
void Game::DestroyImmediate(SceneObject& object) { MarkDestroyed(object); }

void Game::MarkDestroyed(SceneObject& root) {
    if (root.destroyed_) return;
    // Children first (the last first), so a parent's OnDestroy still finds
    // nothing half-gone below it; with a stack of our own, since a tree may
    // be as deep as content allows.
    std::vector<SceneObject*> pending{&root};
    while (!pending.empty()) {
        SceneObject& object = *pending.back();
        if (object.destroyed_) {
            pending.pop_back();
            continue;
        }
        if (object.transform_.ChildCount() > 0) {
            pending.push_back(&object.transform_.Child(object.transform_.ChildCount() - 1).Object());
            continue;
        }
        pending.pop_back();
        for (size_t i = 0; i < object.components_.size(); ++i) ReleaseComponent(*object.components_[i]);
        // An OnDestroy may have hung a new child here: it goes first.
        if (object.transform_.ChildCount() > 0) {
            pending.push_back(&object);
            continue;
        }

        Transform* parent = object.transform_.parent_;
        if (parent != nullptr) {
            // Children leave from the back: searched from there, a wide parent costs no more.
            auto& siblings = parent->children_;
            siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &object.transform_).base() - 1);
            object.transform_.parent_ = nullptr;
            object.transform_.DropWorld();
        }
        object.destroyed_ = true;
        object.activeInHierarchy_ = false;
        handles_.Release(object.slot_);
        reclaimPending_ = true;
    }
}

void Game::ReleaseComponent(Component& component) {
    if (component.destroyed_) return;
    if (component.live_) SetLive(component, false);
    if (component.type_->IsBehaviour()) {
        Behaviour& b = static_cast<Behaviour&>(component);
        sequences_.StopAll(b);
        if (b.created_) Guard(b, "OnDestroy", [&] { b.OnDestroy(); });
        RemoveFromHookLists(b);
    }
    component.destroyed_ = true;
    handles_.Release(component.slot_);
    reclaimPending_ = true;
}

void Game::RemoveFromHookLists(Behaviour& behaviour) {
    for (int list = 0; list < 3; ++list) {
        if (behaviour.hookSlots_[list] == kNoSlot) continue;
        // Nulled rather than erased, because RunHookList may be walking this list and an erase
        // would shift the entries after it. CompactHookLists closes the gaps later.
        hookLists_[list][behaviour.hookSlots_[list]] = nullptr;
        behaviour.hookSlots_[list] = kNoSlot;
        hookListsDirty_ = true;
    }
}

void Game::CompactHookLists() {
    if (!hookListsDirty_) return;
    hookListsDirty_ = false;
    for (int list = 0; list < 3; ++list) {
        auto& behaviours = hookLists_[list];
        behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
        // Entries have moved, so the stored indices must follow: [A, null, C] becomes [A, C] and C
        // goes from 2 to 1. With a stale index, removing C later would clear the wrong entry.
        for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->hookSlots_[list] = static_cast<uint32_t>(i);
    }
}

void Game::ProcessDestructions() {
    // Delayed destructions whose time has come (they may queue more).
    for (size_t i = 0; i < delayedDestructions_.size();) {
        DelayedDestruction& d = delayedDestructions_[i];
        if (d.when > time_.gameTime_ + 1e-9) {
            ++i;
            continue;
        }
        DelayedDestruction due = d;
        delayedDestructions_.erase(delayedDestructions_.begin() + static_cast<long>(i));
        if (SceneObject* object = due.object.Get()) MarkDestroyed(*object);
        if (Component* component = due.component.Get()) ReleaseComponent(*component);
    }

    // Reclaim memory of everything destroyed this frame; a frame that
    // destroyed nothing walks no object.
    if (!reclaimPending_) return;
    reclaimPending_ = false;
    for (auto& object : objects_) {
        if (object->destroyed_) continue;
        auto& components = object->components_;
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                         components.end());
    }
    CompactHookLists();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
                   objects_.end());
}

SceneObject& Game::Spawn(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
    // The batch holds all hooks back until references are remapped and the root is placed, so
    // OnCreate sees a finished copy. Inside an enclosing batch the copy waits for that one to
    // finish.
    BeginBatch();
    std::unordered_map<void*, HandleBase> copies;  // original target -> its copy
    std::vector<Component*> cloned;

    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& from, SceneObject* into) -> SceneObject& {
        SceneObject& copy = CreateObject(from.name_, into);
        copy.tag_ = from.tag_;
        copy.activeSelf_ = from.activeSelf_;
        copy.transform_.SetLocalPosition(from.transform_.localPosition_);
        copy.transform_.SetLocalRotation(from.transform_.localRotation_);
        copy.transform_.SetLocalScale(from.transform_.localScale_);
        // Objects and components share this map, keyed by the pointer their handle slot holds, so
        // one lookup serves both kinds of reference.
        copies[from.slot_->target] = copy.SelfRef();
        for (const auto& c : from.components_) {
            if (c->destroyed_) continue;
            std::unique_ptr<Component> clone = c->type_->Clone(*c);
            Component& ref = *clone;
            copy.AttachComponent(std::move(clone), *c->type_);
            copies[c->slot_->target] = ref.SelfRef();
            cloned.push_back(&ref);
        }
        for (const Transform* child : from.transform_.children_) copyTree(child->Object(), &copy);
        return copy;
    };
    SceneObject& root = copyTree(original, parent);

    // A reference into the original tree moves to the matching copy; others are not in the map and
    // stay as they are. A copied lantern points to its own torch, but still to the same player.
    auto remap = [&](HandleBase& handle) {
        auto it = copies.find(handle.RawTarget());
        if (it != copies.end()) handle = it->second;
    };
    for (Component* c : cloned) {
        c->type_->ForEachField([&](const FieldInfo& field) {
            void* address = field.address(*c);
            switch (field.kind) {
                case FieldKind::ObjectRef:
                case FieldKind::ComponentRef: remap(*static_cast<HandleBase*>(address)); break;
                case FieldKind::ObjectRefList:
                    for (auto& r : *static_cast<std::vector<Ref<SceneObject>>*>(address)) remap(r);
                    break;
                case FieldKind::ComponentRefList:
                    // The element type of a component list differs from field to field, so the
                    // list is reached through the field's own functions instead of a cast.
                    for (size_t i = 0, n = field.listSize(*c); i < n; ++i) remap(field.handleAt(*c, i));
                    break;
                default: break;
            }
        });
        c->OnFieldsWritten();
    }

    // The copy inherits activeSelf_, which is false for a template, so the root is switched on.
    // Objects below it keep the original's flags.
    root.activeSelf_ = true;
    // Placed once the root hangs below its parent and before FinishBatch, so the first hooks find
    // it in position. The local scale stays that of the original.
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    FinishBatch();
    return root;
}

void Game::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->transform_.Parent() != nullptr) root = &root->transform_.Parent()->Object();
    // LoadSceneNow tests roots only, so the mark goes on the topmost ancestor and the whole tree
    // around the object is kept.
    root->keptAcrossLoads_ = true;
}

SceneObject* Game::FindWithTag(std::string_view tag) const {
    // objects_ is in creation order, so among several active matches the oldest wins.
    for (const auto& object : objects_)
        if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    return nullptr;
}

// Appends to `out` without clearing it, in creation order.
void Game::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (const auto& object : objects_)
        if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) out.push_back(object.get());
}

SceneObject* Game::Find(std::string_view name) const { return FindNamed(name, true); }

SceneObject* Game::FindIncludingInactive(std::string_view name) const { return FindNamed(name, false); }

SceneObject* Game::FindNamed(std::string_view name, bool activeOnly) const {
    // "Root/Child/Grandchild" starts at a root object; a plain name matches anywhere.
    const size_t slash = name.find('/');
    // Without a slash the position is npos, and substr then gives the whole name.
    const std::string_view first = name.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->name_ != first) continue;
        SceneObject* found = o.get();
        if (slash != std::string_view::npos) {
            // A failed match moves on to the next object instead of ending the search: with two
            // roots "A", of which only the second has a child "B", "A/B" finds the second.
            if (o->transform_.Parent() != nullptr) continue;
            Transform* t = o->transform_.Find(name.substr(slash + 1));
            if (t == nullptr) continue;
            found = &t->Object();
        }
        // An inactive match does not end an active-only search; a later active object of the same
        // name can still be found.
        if (!activeOnly || found->activeInHierarchy_) return found;
    }
    return nullptr;
}

// --- scenes -----------------------------------------------------------

void Game::RegisterScene(int buildIndex, SceneSource source) { scenes_[buildIndex] = std::move(source); }

// Records the request and leaves the load to the end of RunFrame, so the running frame completes
// on the old scene. A second call before then replaces the first.
void Game::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

bool Game::LoadSceneNow(int buildIndex, std::string& error) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        error = "no scene has build index " + std::to_string(buildIndex);
        return false;
    }

    // Build the new scene beside the old one, unactivated: a scene that fails
    // to build leaves the running one untouched.
    BeginBatch();
    if (!it->second(*this, error)) {
        AbandonBatch();
        return false;
    }
    // Objects from this index on belong to the new scene, so the loop below stops short of it. The
    // old objects are marked but not freed there, which keeps the index valid.
    const size_t firstNew = batchStarts_.back();

    for (auto& module : modules_) module->SceneUnloading(*this);
    clearingScene_ = true;
    for (size_t i = 0; i < firstNew; ++i) {
        SceneObject& object = *objects_[i];
        if (!object.destroyed_ && object.transform_.Parent() == nullptr && !object.keptAcrossLoads_)
            MarkDestroyed(object);
    }
    clearingScene_ = false;
    // Requests whose target went with the old scene are dropped; those for kept objects stay and
    // fall due as planned.
    delayedDestructions_.erase(std::remove_if(delayedDestructions_.begin(), delayedDestructions_.end(),
                                              [](const DelayedDestruction& d) {
                                                  return !d.object.IsAlive() && !d.component.IsAlive();
                                              }),
                               delayedDestructions_.end());

    activeScene_ = buildIndex;
    ++scenesLoaded_;
    trace_.Event("scene_loaded", {{"scene", buildIndex}});
    // Modules hear of the new scene before FinishBatch, and so before the first OnCreate in it.
    for (auto& module : modules_) module->SceneLoaded(*this);
    FinishBatch();
    return true;
}

void Game::PerformSceneLoad(int buildIndex) {
    std::string error;
    if (!LoadSceneNow(buildIndex, error)) log_.Write("scene " + std::to_string(buildIndex) + " not loaded: " + error);
    // LoadSceneNow only marks the old scene's objects; this frees them in the same frame.
    ProcessDestructions();
}

}  // namespace lumivar
