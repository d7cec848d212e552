/*
 * Forwards a component's calls to its owning object and that object's game, and feeds the enabled
 * flag and timed sequences into them. The owner must be set before these run.
 */
#include "platform/core/component.h"

#include "platform/core/game.h"
#include "platform/core/scene_object.h"

namespace lumivar {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Game& Component::GetGame() const { return owner_->GetGame(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

std::string Component::Label() const {
    return "object '" + owner_->Path() + "' " + (type_ != nullptr ? type_->Name() : std::string("component"));
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Here the flag alone changes. Game::Activate reads it after OnCreate, so a behaviour disabled
    // until then gets no OnEnable.
    if (IsDestroyed() || !Object().ActiveInHierarchy() || !created_) return;
    GetGame().SetLive(*this, enabled);
}

void Behaviour::StartSequence(std::string_view name, Sequence sequence) {
    Game& game = GetGame();
    // The object's activity decides, not the enabled flag: a disabled behaviour on an active
    // object can still start a sequence.
    if (IsDestroyed() || !Object().ActiveInHierarchy()) {
        // An inactive object runs no sequences; the frame is dropped unrun.
        game.Log().Write("sequence '" + std::string(name) + "' not started: " + Label() + " is inactive");
        return;
    }
    game.Sequences().Start(*this, name, std::move(sequence), game.Clock());
}

void Behaviour::StopSequence(std::string_view name) { GetGame().Sequences().Stop(*this, name); }

void Behaviour::StopAllSequences() { GetGame().Sequences().StopAll(*this); }

bool Behaviour::IsSequenceRunning(std::string_view name) const {
    return GetGame().Sequences().IsRunning(*this, name);
}

}  // namespace lumivar
