#pragma once


#include "props/rope_pass_spec.h"

namespace lumivar {

// The rope's passes in eight lanes; only for a processor with AVX2.
void RunRopePassesAvx2(float* x, float* y, const RopePassSpec& spec);

}  // namespace lumivar
