#include "platform/content/value_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/content/scene_build.h"
#include "platform/core/content_limits.h"

namespace lumivar {

bool ReadBool(const JsonValue& value, bool& out, std::string& what) {
    if (value.kind != JsonKind::Bool) {
        what = "expected a bool, got " + DescribeJson(value);
        return false;
    }
    out = value.boolean;
    return true;
}

bool ReadInt(const JsonValue& value, int& out, std::string& what) {
    // 3000000000 is whole but above INT_MAX, so it is refused with "(out of range)" added; 1.5 is
    // refused without it.
    if (!value.IsInteger() || value.integer < INT_MIN || value.integer > INT_MAX) {
        what = "expected an int, got " + DescribeJson(value);
        if (value.IsInteger()) what += " (out of range)";
        return false;
    }
    out = static_cast<int>(value.integer);
    return true;
}

bool ReadFloat(const JsonValue& value, float& out, std::string& what) {
    // No number of a scene (a place, a size, a scale, a speed) is larger
    // than the world: a plank 1e19 wide only breaks the physics.
    constexpr double kLimit = content_limits::kMaxWorldCoordinate;
    static_assert(kLimit == 1e5, "the message below names the limit");
    if (value.kind != JsonKind::Number || !std::isfinite(value.number) || std::fabs(value.number) > kLimit) {
        what = "expected a float, got " + DescribeJson(value);
        if (value.kind == JsonKind::Number) what += " (out of range: a scene's numbers lie within +-100000)";
        return false;
    }
    out = static_cast<float>(value.number);
    return true;
}

bool ReadString(const JsonValue& value, std::string& out, std::string& what) {
    if (value.kind != JsonKind::String) {
        what = "expected a string, got " + DescribeJson(value);
        return false;
    }
    out = value.string;
    return true;
}

bool ReadNumbers(const JsonValue& value, int minCount, int maxCount, float* out, std::string& what) {
    const std::string expected = minCount == maxCount
                                     ? "expected " + std::to_string(minCount) + " numbers"
                                     : "expected " + std::to_string(minCount) + " or " + std::to_string(maxCount) + " numbers";
    if (value.kind != JsonKind::Array) {
        what = expected + ", got " + DescribeJson(value);
        return false;
    }
    const int count = static_cast<int>(value.items.size());
    if (count < minCount || count > maxCount) {
        what = expected + ", got " + std::to_string(count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        std::string itemWhat;
        if (!ReadFloat(value.items[static_cast<size_t>(i)], out[i], itemWhat)) {
            const JsonValue& item = value.items[static_cast<size_t>(i)];
            what = expected + ", got " + DescribeJson(item) + " at index " + std::to_string(i);
            if (item.kind == JsonKind::Number) what += itemWhat.substr(itemWhat.find(" ("));
            return false;
        }
    }
    return true;
}

}  // namespace lumivar
