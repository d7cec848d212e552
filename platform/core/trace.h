#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace lumivar {

// The JSON Lines trace of a run: one event an object, each with `t`
// (unscaled seconds) and `frame`. Disabled unless a sink is opened.
//
// Lines are buffered whole and written with write(2); a write that fails
// (a full disk, a closed standard output) stops the trace, cuts a file back
// to its last whole line and is kept in Failure() for the run to report.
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
    bool Enabled() const { return fd_ >= 0 || capture_; }
    // Why the trace could not be written, or empty while it could.
    const std::string& Failure() const { return failure_; }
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
    // Writes what is buffered and closes the sink; a failure lands in Failure().
    void Close();

private:
    void Flush();

    int fd_ = -1;
    bool ownsFile_ = false;
    std::string path_;      // as given, for the failure
    std::string pending_;   // whole lines not yet written
    long long written_ = 0; // bytes of whole lines in the file
    std::string failure_;
    bool capture_ = false;
    std::string captured_;
    Observer observer_;
    std::string line_;  // reused so a line costs no allocation once warm
    double t_ = 0.0;
    unsigned long long frame_ = 0;
};

}  // namespace lumivar
