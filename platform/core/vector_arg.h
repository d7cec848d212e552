#pragma once

#include "platform/core/json.h"
#include "platform/core/types.h"

namespace lumivar {

// The vector argument of an operation as files write it, [x, y, z]: exactly
// three numbers in float range. False for anything else, `out` untouched.
bool ReadVectorArg(const JsonValue& value, Vec3& out);

}  // namespace lumivar
