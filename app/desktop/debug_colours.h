#pragma once

#include "platform/core/types.h"

namespace lumivar {

// The debug overlay's colours (F3, --debug-draw): pure, so that a picture of
// the game shows none of them unless the overlay is on.
inline const Color kDebugTrigger{0.0f, 1.0f, 1.0f, 1.0f};
inline const Color kDebugLitZone{1.0f, 1.0f, 0.0f, 1.0f};
inline const Color kDebugCollider{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace lumivar
