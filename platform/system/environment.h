#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumivar {

// Reads one environment variable; nullopt when it is not set. Passed in
// wherever the environment matters, so tests never touch the real one.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvironmentLookup ProcessEnvironment();

}  // namespace lumivar
