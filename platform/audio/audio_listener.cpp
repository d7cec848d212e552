#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game.h"

namespace lumivar {

void AudioListener::OnLiveChanged(bool live) {
    AudioSystem* system = GetGame().FindModule<AudioSystem>();
    if (system == nullptr || live == counted_) return;
    counted_ = live;
    system->CountListener(live);
}

}  // namespace lumivar
