#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumivar {

// The engine's debug log: diagnostics only, never shown to the player.
// Lines are kept (bounded) for tests and forwarded to listeners such as the
// trace and stderr.
class DebugLog {
public:
    using Listener = std::function<void(std::string_view line)>;

    void Write(std::string line);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    static constexpr size_t kKeptLines = 1000;  // older lines drop off the front

    std::vector<std::string> lines_;
    std::vector<Listener> listeners_;
};

}  // namespace lumivar
