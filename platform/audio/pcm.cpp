#include "platform/audio/pcm.h"

#include <cmath>

namespace lumivar {

int16_t ToPcm16(float sample) {
    if (!(sample > -1.0f)) return -32768;  // NaN reads as the floor, never as noise
    if (sample >= 1.0f) return 32767;
    return static_cast<int16_t>(std::lrint(sample * 32767.0f));
}

}  // namespace lumivar
