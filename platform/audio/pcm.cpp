#include "platform/audio/pcm.h"


namespace lumivar {

int16_t ToPcm16(float sample) {
    if (!(sample > -1.0f)) return -32768;  // NaN reads as the floor, never as noise
    if (sample >= 1.0f) return 32767;
    const float scaled = sample * 32767.0f;
    return static_cast<int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);  // to the nearest step
}

}  // namespace lumivar
