/*
 * Joins the game's AudioSystem when the listener goes live and leaves it afterwards; registered_
 * changes only when a system exists, so repeated calls are harmless.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game.h"

namespace lumivar {

void AudioListener::OnLiveChanged(bool live) {
    AudioSystem* system = GetGame().FindModule<AudioSystem>();
    if (system == nullptr || live == registered_) return;
    registered_ = live;
    if (live) {
        system->Register(*this);
    } else {
        system->Unregister(*this);
    }
}

}  // namespace lumivar
