/*
 * Fills a Vec3 from a JSON array by way of a local copy, so a bad third item cannot leave the
 * caller's vector half written.
 */
#include "platform/core/vector_arg.h"

#include <cmath>
#include <limits>

namespace lumivar {

bool ReadVectorArg(const JsonValue& value, Vec3& out) {
    if (value.kind != JsonKind::Array || value.items.size() != 3) return false;
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const JsonValue& item = value.items[static_cast<size_t>(i)];
        // The range test comes before the cast because narrowing a number beyond float range is
        // undefined.
        if (item.kind != JsonKind::Number || std::fabs(item.number) > std::numeric_limits<float>::max()) return false;
        v[i] = static_cast<float>(item.number);
    }
    out = v;
    return true;
}

}  // namespace lumivar
