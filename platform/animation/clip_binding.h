#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/handle.h"

namespace lumivar {

class Game;
class SceneObject;
class Component;

// One curve tied to what it writes: found once, written every frame.
struct CurveBinding {
    const ClipCurve* curve = nullptr;
    Ref<SceneObject> object;    // reached by the curve's path
    Ref<Component> component;   // Field, Enabled
    void* field = nullptr;      // inside `component`: a float, a bool or a float vector
    FieldKind fieldKind = FieldKind::Float;
};

// A clip's curves bound to the objects below one animated object. Bound on
// first use, so objects made after the scene loaded are found too; a target
// destroyed later is skipped.
class ClipBinding {
public:
    bool IsBound() const { return bound_; }
    // Curves that reach nothing are left out; each is described in `faults`
    // (as load errors, "file:line: clip 'C': curve ...") when it is given.
    void Bind(const AnimationClip& clip, SceneObject& root, std::vector<std::string>* faults);
    // Writes every bound curve's value at `time` (clip seconds).
    void Apply(float time) const;

private:
    bool bound_ = false;
    std::vector<CurveBinding> curves_;
};

// The load check of a clip's events against the object it animates: each must
// name an operation that a component of `root` has, taking the event's
// argument (an int also serves an operation that takes a float).
void CheckClipEvents(const AnimationClip& clip, const SceneObject& root, std::vector<std::string>& errors);

// Calls the event's operation on every behaviour of `root` that has it,
// enabled or not.
void FireClipEvent(Game& game, SceneObject& root, const ClipEvent& event);

}  // namespace lumivar
