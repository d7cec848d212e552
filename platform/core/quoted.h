#pragma once

#include <string>
#include <string_view>

namespace lumivar {

// 'text', quotes included: how a message names a key, a path or a value.
// Built by appending, because "'" + std::string(text) inserts at the front
// of a temporary, a copy that GCC's optimiser mistakes for an overlapping one.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

}  // namespace lumivar
