#include "platform/animation/animation_controller.h"

#include <algorithm>
#include <limits>

#include "platform/animation/animation_system.h"
#include "platform/core/game.h"

namespace lumivar {

namespace {

// Exit times are counted in clip lengths: 0.75 of a 2 s clip is 1.5 s, and 1.5 is 3 s, halfway
// through the second pass, because the playhead's time includes earlier passes.
double ExitSeconds(const ControllerTransition& transition, const AnimationClip& clip) {
    return static_cast<double>(transition.exitTime) * static_cast<double>(clip.length);
}

std::string Where(const std::string& file, int line, const SceneObject& object, const char* field) {
    std::string where = file;
    if (line > 0) {
        where += ':';
        where += std::to_string(line);
    }
    return where + ": object '" + object.Path() + "': field '" + field + "'";
}

}  // namespace

// The definition is shared rather than read again, while ResetRuntime gives the copy its own
// parameters, bindings and state. animationSlot_ is not copied and keeps its default, because the
// original's slot in the AnimationSystem is not the copy's.
AnimationController::AnimationController(const AnimationController& other)
    : Behaviour(other), controllerFile(other.controllerFile), speed(other.speed), definition_(other.definition_),
      loadTried_(other.loadTried_) {
    ResetRuntime();
}

void AnimationController::Describe(TypeInfo<AnimationController>& t) {
    t.Custom("controller", &AnimationController::controllerFile, ReadContentFileRef);
    t.Field("speed", &AnimationController::speed);
    t.Operation("SetTrigger", &AnimationController::SetTriggerOperation);
    t.Operation("ResetTrigger", &AnimationController::ResetTriggerOperation);
    t.Operation("Play", &AnimationController::PlayOperation);
    t.Operation("SetSpeed", &AnimationController::SetSpeedOperation);
}

// --- set-up -----------------------------------------------------------------

void AnimationController::SetDefinition(std::shared_ptr<const ControllerDefinition> definition) {
    definition_ = std::move(definition);
    // Keeps EnsureDefinition from putting controllerFile in place of what was set here, even when
    // that is null.
    loadTried_ = true;
    ResetRuntime();
}

void AnimationController::ResetRuntime() {
    parameters_.clear();
    bindings_.clear();
    state_ = -1;
    playhead_.Restart();
    ++stateChanges_;
    if (!definition_) return;
    // Transition conditions refer to parameters by index, so the declared ones must come first and
    // in the definition's order. ParameterFor only appends after them.
    for (const ControllerParameter& declared : definition_->parameters)
        parameters_.push_back({declared.name, declared.type, declared.defaultFloat, declared.defaultBool});
    bindings_.resize(definition_->states.size());  // sized once: bindings never move while applied
    state_ = definition_->defaultState;
}

void AnimationController::EnsureDefinition() {
    if (definition_ || loadTried_ || controllerFile.path.empty()) return;
    // Set before the attempt, so a file that cannot be read is reported once and not at every
    // later call that needs a definition.
    loadTried_ = true;
    Game& game = GetGame();
    AnimationSystem* system = game.FindModule<AnimationSystem>();
    if (system == nullptr) {
        game.Log().Write(Label() + ": no AnimationSystem to read '" + controllerFile.path + "'");
        return;
    }
    std::vector<std::string> errors;
    auto definition = system->LoadController(game.ContentRoot(), controllerFile.path, Label(), errors);
    for (std::string& error : errors) game.Log().Write(std::move(error));
    if (definition) SetDefinition(std::move(definition));
}

void AnimationController::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    if (controllerFile.path.empty()) return;
    const std::string where = Where(file, controllerFile.line, Object(), "controller");
    AnimationSystem* system = GetGame().FindModule<AnimationSystem>();
    if (system == nullptr) {
        errors.push_back(where + ": the game has no AnimationSystem to read it");
        return;
    }
    // Set even if the read fails: the errors go to the caller here, and EnsureDefinition will not
    // read the file a second time.
    loadTried_ = true;
    auto definition = system->LoadController(GetGame().ContentRoot(), controllerFile.path, where, errors);
    if (!definition) return;
    SetDefinition(definition);

    std::vector<const AnimationClip*> checked;
    for (const ControllerState& state : definition->states) {
        const AnimationClip* clip = state.clip.get();
        // States may share a clip; checking it once keeps each of its faults from being reported
        // again for every state.
        if (clip == nullptr || std::find(checked.begin(), checked.end(), clip) != checked.end()) continue;
        checked.push_back(clip);
        CheckClipEvents(*clip, Object(), errors);
        // This binding is made only to collect errors and is then dropped. ApplyPose makes the
        // ones that are used, one for each state.
        ClipBinding trial;
        trial.Bind(*clip, Object(), &errors);
    }
}

void AnimationController::OnLiveChanged(bool live) {
    Game& game = GetGame();
    AnimationSystem* system = game.FindModule<AnimationSystem>();
    if (!live) {
        if (system != nullptr) system->Unregister(*this);
        ClearTriggers();
        return;
    }
    EnsureDefinition();
    if (system != nullptr) system->Register(*this);
}

// --- parameters ---------------------------------------------------------------

const AnimationController::Parameter* AnimationController::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : parameters_)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

// Finds the parameter, or adds it when the name is new. A name known under another type gives
// null, and the setters then change nothing. The definition is loaded first because loading
// rebuilds the list and would wipe a value set before it. The pointer is for immediate use: adding
// another parameter may move the vector's contents.
AnimationController::Parameter* AnimationController::ParameterFor(std::string_view name, ParameterType type) {
    EnsureDefinition();
    for (Parameter& parameter : parameters_) {
        if (parameter.name != name) continue;
        if (parameter.type == type) return &parameter;
        GetGame().Log().Write(Label() + ": parameter '" + std::string(name) + "' is a " +
                              ParameterTypeName(parameter.type) + ", not a " + ParameterTypeName(type));
        return nullptr;
    }
    // Without a definition every parameter is undeclared, so nothing is logged. With one, the line
    // appears once, since the name is found from then on.
    if (definition_) {
        GetGame().Log().Write(Label() + ": controller '" + definition_->name + "' declares no parameter '" +
                              std::string(name) + "'; no transition will test it");
    }
    parameters_.push_back({std::string(name), type, 0.0f, false});
    return &parameters_.back();
}

void AnimationController::SetTrigger(std::string_view name) {
    GetGame().GetTrace().Event("trigger", {{"object", Object().Name()}, {"parameter", name}});
    // A trigger asks the running machine for a change now; one set while it
    // is not running would fire late, when nothing asks for it any more.
    if (!IsLive()) return;
    if (Parameter* parameter = ParameterFor(name, ParameterType::Trigger)) parameter->flag = true;
}

void AnimationController::ClearTriggers() {
    for (Parameter& parameter : parameters_)
        if (parameter.type == ParameterType::Trigger) parameter.flag = false;
}

void AnimationController::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = ParameterFor(name, ParameterType::Trigger)) parameter->flag = false;
}

// Like the other getters, this only looks: it neither loads the controller file nor adds a
// parameter. Until a definition is in place, a float declared with default 0.5 therefore reads as
// 0.
bool AnimationController::IsTriggerSet(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter != nullptr && parameter->type == ParameterType::Trigger && parameter->flag;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = ParameterFor(name, ParameterType::Bool)) parameter->flag = value;
}

bool AnimationController::GetBool(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter != nullptr && parameter->type == ParameterType::Bool && parameter->flag;
}

void AnimationController::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = ParameterFor(name, ParameterType::Float)) parameter->number = value;
}

float AnimationController::GetFloat(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter != nullptr && parameter->type == ParameterType::Float ? parameter->number : 0.0f;
}

// --- states -------------------------------------------------------------------

void AnimationController::Play(std::string_view stateName) {
    EnsureDefinition();
    if (!definition_) {
        GetGame().Log().Write(Label() + ": no controller file, no state '" + std::string(stateName) + "' to play");
        return;
    }
    const int state = definition_->FindState(stateName);
    if (state < 0) {
        GetGame().Log().Write(Label() + ": controller '" + definition_->name + "' has no state '" +
                              std::string(stateName) + "'");
        return;
    }
    SwitchTo(state);
}

const std::string& AnimationController::CurrentStateName() const {
    // The result is returned by reference, so the empty name needs a string that outlives the
    // call.
    static const std::string kNone;
    return state_ < 0 ? kNone : definition_->states[state_].name;
}

double AnimationController::NormalizedTime() const {
    if (state_ < 0) return 0.0;
    const ClipHandle& clip = definition_->states[state_].clip;
    return clip ? playhead_.NormalizedTime(*clip) : 0.0;
}

// --- the advance ----------------------------------------------------------------

double AnimationController::Rate() const {
    // Clip seconds per frame second: speed 0.5 with a state speed of 3 gives 1.5. Needs a current
    // state. Only `speed` is clamped, but Advance stops at any rate of 0 or below, so a negative
    // state speed freezes as well.
    return static_cast<double>(std::max(speed, 0.0f)) * static_cast<double>(definition_->states[state_].speed);
}

// All conditions must hold. With none the answer is true, so an exit time alone is enough to make
// a transition due.
bool AnimationController::ConditionsHold(const ControllerTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const Parameter& parameter = parameters_[condition.parameter];
        switch (condition.test) {
            case ConditionTest::TriggerSet:
            case ConditionTest::IsTrue:
                if (!parameter.flag) return false;
                break;
            case ConditionTest::IsFalse:
                if (parameter.flag) return false;
                break;
            case ConditionTest::Greater:
                // Written as a negated comparison so that a NaN fails the condition; the same goes
                // for Less.
                if (!(parameter.number > condition.threshold)) return false;
                break;
            case ConditionTest::Less:
                if (!(parameter.number < condition.threshold)) return false;
                break;
        }
    }
    return true;
}

// Takes the first due transition in the order of the state's candidates, so that order is the
// priority. At most one is taken per call; callers repeat the call to follow a chain.
bool AnimationController::TakeTransition() {
    const ControllerDefinition& definition = *definition_;
    for (const int index : definition.candidates[state_]) {
        const ControllerTransition& transition = definition.transitions[index];
        // Without this, an any-state transition whose bool stays true would restart its own target
        // state again and again.
        if (transition.from == kAnyState && transition.to == state_ && !transition.toSelf) continue;
        // Reaching the exit time exactly is enough. The clip is dereferenced, so a transition with
        // an exit time needs a source state that has a clip.
        if (transition.hasExitTime &&
            playhead_.Time() < ExitSeconds(transition, *definition.states[state_].clip))
            continue;
        if (!ConditionsHold(transition)) continue;
        // Uses up only the triggers this transition tested; others stay set for a later one, and
        // bools and floats are left alone.
        for (const TransitionCondition& condition : transition.conditions)
            if (condition.test == ConditionTest::TriggerSet) parameters_[condition.parameter].flag = false;
        SwitchTo(transition.to);
        return true;
    }
    return false;
}

// Gives the nearest exit time still ahead, or infinity when there is none. At time 1.0 with exits
// at 0.8, 1.5 and 2.0 it gives 1.5; the one at 0.8 is already open to TakeTransition and needs no
// stop.
double AnimationController::NextExitBoundary() const {
    double next = std::numeric_limits<double>::infinity();
    const ControllerDefinition& definition = *definition_;
    for (const int index : definition.candidates[state_]) {
        const ControllerTransition& transition = definition.transitions[index];
        if (!transition.hasExitTime) continue;
        const double at = ExitSeconds(transition, *definition.states[state_].clip);
        if (at > playhead_.Time()) next = std::min(next, at);
    }
    return next;
}

void AnimationController::SwitchTo(int state) {
    // The state being left shows where it got to, even mid-frame.
    if (IsLive() && state_ >= 0) ApplyPose();
    state_ = state;
    // Restarts even when the new state is the one already playing, which is how a transition to
    // itself or a repeated Play begins again.
    playhead_.Restart();
    ++stateChanges_;
}

void AnimationController::ApplyPose() {
    const ClipHandle& clip = definition_->states[state_].clip;
    if (!clip || clip->curves.empty()) return;
    ClipBinding& binding = bindings_[state_];
    if (!binding.IsBound()) {
        std::vector<std::string> faults;
        binding.Bind(*clip, Object(), &faults);
        for (std::string& fault : faults) GetGame().Log().Write(std::move(fault));
    }
    binding.Apply(playhead_.SampleTime(*clip));
}

// Spends the frame in pieces, each ending at an exit time, an interrupting event or the frame's
// end. With dt 0.5, rate 2, time 1.6 and an exit at 2.0, the first piece plays 0.4 clip seconds,
// which costs 0.2 of the frame, and 0.3 is left for whatever comes next.
void AnimationController::Advance(Game& game, float dt) {
    if (!definition_ || state_ < 0) return;
    double remaining = dt;  // frame seconds still to play
    int changes = 0;
    auto countChange = [&] {
        // The change that reaches the limit has already been made; false only stops the caller
        // from going on.
        if (++changes < kMaxStateChangesPerFrame) return true;
        game.Log().Write(Label() + ": " + std::to_string(kMaxStateChangesPerFrame) +
                         " state changes in one frame; the rest waits for the next frame");
        return false;
    };

    bool recheck = false;  // an event fired or an exit time was reached: transitions may be due at the end
    while (remaining > 0.0 && IsLive()) {
        const double rate = Rate();
        // Tested before transitions, so a frozen controller takes none; the pose after the loop is
        // still written.
        if (rate <= 0.0) break;
        // Transitions already due go before any time is played. The loop then starts over, because
        // the new state has its own speed and exit times.
        if (TakeTransition()) {
            if (!countChange()) break;
            continue;
        }

        const double start = playhead_.Time();
        double target = start + remaining * rate;
        const double boundary = NextExitBoundary();
        // Equality counts as reaching the boundary, so an exit time that falls exactly on the
        // frame's end still sets recheck.
        const bool toBoundary = boundary <= target;
        if (toBoundary) target = boundary;

        const uint32_t changesBefore = stateChanges_;
        const float speedBefore = speed;
        const double reached = playhead_.Advance(definition_->states[state_].clip.get(), target,
                                                 [&](const ClipEvent& event) {
                                                     recheck = true;
                                                     FireClipEvent(game, Object(), event);
                                                     // False stops the playhead at this event, because
                                                     // the target was worked out for the old state and
                                                     // speed.
                                                     return IsLive() && stateChanges_ == changesBefore &&
                                                            speed == speedBefore;
                                                 });
        // An event may have changed the state (Play), the speed or the enabled
        // flag: the rest of the frame goes on from the event's moment.
        const bool interrupted = stateChanges_ != changesBefore || reached < target;
        // Divides by the rate this piece was played at, even if an event has since changed the
        // speed: 0.3 clip seconds at rate 2 cost 0.15. `reached` is used because playhead_ has
        // restarted if the state changed. A piece that ran to the frame's end sets 0 outright,
        // leaving no rounding remainder to loop on.
        remaining = interrupted || toBoundary ? remaining - (reached - start) / rate : 0.0;
        recheck = recheck || toBoundary;
        // Changes made by events count towards the same limit as transitions, so a clip whose
        // event at 0 plays its own state cannot hold up the frame.
        if (stateChanges_ != changesBefore && !countChange()) break;
    }

    // Transitions due at the frame's last instant: an exit time reached
    // exactly, a trigger set by an event.
    if (recheck && IsLive() && Rate() > 0.0)
        while (TakeTransition() && countChange()) {
        }
    // Written once all changes are done, so the frame ends on the current state's pose. An event
    // may have disabled the controller, and then nothing more is written.
    if (IsLive()) ApplyPose();
}

}  // namespace lumivar
