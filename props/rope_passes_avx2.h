#pragma once

#include "props/rope_pass_spec.h"

namespace lumivar {

// The ropes' passes in eight lanes, side by side; only for a processor with AVX2.
void RunRopePassesAvx2(const RopePassRun* runs, int count);
void RunRopeGroupAvx2(const RopeGroupRun& group);

}  // namespace lumivar
