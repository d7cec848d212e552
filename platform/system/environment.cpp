/*
 * Returns a function that asks the live process environment at each call and keeps no values in
 * between.
 */
#include "platform/system/environment.h"

#include <cstdlib>

namespace lumivar {

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminating null, which a string_view does not promise.
        const std::string terminated(name);
        const char* value = std::getenv(terminated.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace lumivar
