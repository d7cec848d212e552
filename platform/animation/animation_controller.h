#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/clip_binding.h"
#include "platform/animation/clip_playhead.h"
#include "platform/animation/content_path.h"
#include "platform/animation/controller_definition.h"
#include "platform/core/component.h"

namespace lumivar {

class AnimationSystem;

// An animation controller: a state machine from a controller file (see
// animation_files.h) whose states play clips on this object and below.
//
// Each frame (the animation phase) a live controller moves its state's time
// on by the scaled frame delta times `speed` times the state's speed, firing
// the clip's events as it passes them and taking transitions the moment they
// may fire: a frame that crosses an exit time changes state there and plays
// the rest of the frame in the new state, so a long frame runs a chain of
// states in order. Then the state's curves are written at its time.
//
// - Triggers stay set until a transition that tests them fires, or until
//   the controller stops being live. A trigger set while it is disabled (or
//   its object inactive) is dropped: enabling it later fires nothing that
//   was asked for meanwhile. Bools and floats are kept either way.
// - `speed` 0 freezes everything: the pose (still written every frame), the
//   time, the events and the transitions. Speeds below 0 count as 0: time
//   never runs backwards, so an event's once per pass stays true.
// - Disabled (or its object inactive) nothing advances, fires or is written.
//   It keeps its state and time: enabling it again resumes where it stopped;
//   a controller never live before starts in its default state.
// - Parameters that the controller file does not declare can still be set
//   and read (one debug log line the first time); no transition tests them.
//   A controller without a file has only such parameters, which lets
//   behaviours built in code be tested without clips.
class AnimationController : public Behaviour {
public:
    AnimationController() = default;
    // A copy (spawning) takes the scene-set fields and the controller file; it
    // starts afresh in the default state with default parameters.
    AnimationController(const AnimationController& other);

    static void Describe(TypeInfo<AnimationController>& t);

    // Scene-set.
    ContentFileRef controllerFile;  // field "controller": "controllers/fox.json"
    float speed = 1.0f;             // multiplies every state's speed; 0 freezes the pose

    // --- parameters --------------------------------------------------------
    // Every SetTrigger writes a "trigger" trace event.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when there is no such bool
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when there is no such float

    // --- states ------------------------------------------------------------
    // Switches to the state at once, from its start (its events at 0 fire
    // with the next advance). Also while disabled: it starts there when enabled.
    void Play(std::string_view stateName);
    const std::string& CurrentStateName() const;  // "" without a controller file
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // Seconds of clip time played in the current state (passes included).
    double StateTime() const { return playhead_.Time(); }
    // StateTime in clip lengths; 0 for a state without a clip.
    double NormalizedTime() const;

    // A definition built or parsed in code instead of `controllerFile`.
    void SetDefinition(std::shared_ptr<const ControllerDefinition> definition);
    const ControllerDefinition* Definition() const { return definition_.get(); }

    void OnLiveChanged(bool live) override;
    // Reads the controller file and checks its clips against this object:
    // every event must name an operation of a behaviour here, every curve a
    // path and a property that exist.
    void AfterLoad(const std::string& file, std::vector<std::string>& errors) override;

private:
    friend class AnimationSystem;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
    // Guards against transitions that lead back and forth at one instant.
    static constexpr int kMaxStateChangesPerFrame = 32;

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float number = 0.0f;  // Float
        bool flag = false;    // Bool, Trigger (set)
    };

    // Operations are registered with std::string arguments; these forward.
    void SetTriggerOperation(const std::string& name) { SetTrigger(name); }
    void ResetTriggerOperation(const std::string& name) { ResetTrigger(name); }
    void PlayOperation(const std::string& stateName) { Play(stateName); }
    void SetSpeedOperation(float value) { speed = value; }

    void ResetRuntime();
    void ClearTriggers();
    void EnsureDefinition();  // reads `controllerFile` once if no definition is set
    const Parameter* FindParameter(std::string_view name) const;
    Parameter* ParameterFor(std::string_view name, ParameterType type);

    void Advance(Game& game, float dt);  // by the AnimationSystem
    double Rate() const;
    bool TakeTransition();
    bool ConditionsHold(const ControllerTransition& transition) const;
    double NextExitBoundary() const;
    void SwitchTo(int state);
    void ApplyPose();

    std::shared_ptr<const ControllerDefinition> definition_;
    std::vector<Parameter> parameters_;  // the definition's, in its order, then undeclared ones
    std::vector<ClipBinding> bindings_;  // per state, bound on first use
    int state_ = -1;                     // current state; -1 without a definition
    ClipPlayhead playhead_;
    uint32_t stateChanges_ = 0;          // bumped by every change of state, so an advance sees one made by an event
    bool loadTried_ = false;             // `controllerFile` was read (or refused) already
    size_t animationSlot_ = kNotRegistered;  // index in the AnimationSystem while live
};

}  // namespace lumivar
