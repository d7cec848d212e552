#pragma once

#include <string>

#include "platform/core/json.h"

namespace lumivar {

// Plain JSON values to the engine's value types. Each returns false and says
// in `what` what is wrong with the value ("expected an int, got number 1.5").

bool ReadBool(const JsonValue& value, bool& out, std::string& what);
bool ReadInt(const JsonValue& value, int& out, std::string& what);
// Any number within float range.
bool ReadFloat(const JsonValue& value, float& out, std::string& what);
bool ReadString(const JsonValue& value, std::string& out, std::string& what);

// An array of `minCount` to `maxCount` numbers into out[0..]; the components
// past the array's length keep what `out` held (the caller's defaults).
bool ReadNumbers(const JsonValue& value, int minCount, int maxCount, float* out, std::string& what);

}  // namespace lumivar
