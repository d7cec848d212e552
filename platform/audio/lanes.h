#pragma once

namespace lumivar {

// Four float samples side by side, for the loops the compiler cannot turn
// into vector code by itself (a recursion unrolled, a running maximum).
using Lanes = float __attribute__((vector_size(16)));

}  // namespace lumivar
