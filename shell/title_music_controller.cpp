#include "shell/title_music_controller.h"

#include "platform/core/math.h"

namespace lumivar {

Sequence TitleMusicController::StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume) {
    float currentTime = 0.0f;
    const float start = audioSource->Volume();

    while (currentTime < duration) {
        currentTime += audioSource->GetGame().GetTime().DeltaTime();
        const float fraction = currentTime / duration;
        // a + (b - a) * 1 can miss b by a rounding step; the last write is the target itself.
        audioSource->SetVolume(fraction >= 1.0f ? targetVolume : Lerp(start, targetVolume, fraction));
        co_await NextFrame{};
    }
}

}  // namespace lumivar
