#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace lumivar {

// The JSON Lines trace of a run: one event an object, each with `t`
// (unscaled seconds) and `frame`. Disabled unless a sink is opened.
class Trace {
public:
    using Value = std::variant<int, long long, double, bool, std::string_view>;
    using Field = std::pair<std::string_view, Value>;

    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // "-" writes to standard output.
    bool Open(const std::string& path, std::string& error);
    // For tests: keep the lines in memory.
    void CaptureInMemory() { capture_ = true; }
    bool Enabled() const { return file_ != nullptr || capture_; }
    const std::string& Captured() const { return captured_; }

    void SetClock(double t, unsigned long long frame) {
        t_ = t;
        frame_ = frame;
    }
    void Event(std::string_view kind, std::initializer_list<Field> fields = {});
    // Sees every event as it happens, whether or not a sink is open: tools
    // that watch a run (the explorer) read deaths and writes from here.
    using Observer = std::function<void(std::string_view kind, std::initializer_list<Field> fields)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void Close();

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    bool capture_ = false;
    std::string captured_;
    Observer observer_;
    std::string line_;  // reused so a line costs no allocation once warm
    double t_ = 0.0;
    unsigned long long frame_ = 0;
};

}  // namespace lumivar
