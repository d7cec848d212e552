#pragma once

#include "platform/core/component.h"

namespace lumivar {

// The ears of the scene. Only a live listener hears: with none, the
// AudioSystem's output gain is 0. Spatial sources are heard by their
// distance to the nearest live listener. The main camera carries one, and
// so do the bodies whose turn it is to hear (the fox's, the ragdoll's),
// switched by enabling and disabling.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}

    void OnLiveChanged(bool live) override;

private:
    bool registered_ = false;  // among the AudioSystem's live listeners
};

}  // namespace lumivar
