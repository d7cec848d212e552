#pragma once

#include "platform/core/component.h"

namespace lumivar {

// The ears of the scene. Only a live listener hears: with none, the
// AudioSystem's output gain is 0. The character, the fox and the ragdoll
// template each carry one, switched by enabling and disabling.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}

    void OnLiveChanged(bool live) override;

private:
    bool counted_ = false;  // counted among the AudioSystem's live listeners
};

}  // namespace lumivar
