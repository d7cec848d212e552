#pragma once

namespace lumivar {

// The human character and the girl face right with local scale x = 1 and
// left with x = -1; walks and sideways jumps go the way they face.
inline constexpr float kFacingRight = 1.0f;
inline constexpr float kFacingLeft = -1.0f;

}  // namespace lumivar
