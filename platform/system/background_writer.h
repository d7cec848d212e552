#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/system/durable_file.h"

namespace lumivar {

// Writes one file's successive contents on a thread of its own, so the frame
// that changes a preference never waits for the disk (a durable write costs
// hundreds of microseconds here and tens of milliseconds on a phone's flash).
//
// The frame hands over a snapshot and goes on. Snapshots coalesce: one that
// arrives while a write is under way replaces any snapshot still waiting, so
// the disk sees at most one write in flight and one waiting, and the last
// snapshot handed over is always the last one written. The destructor waits
// for that last write: quitting never loses a save.
//
// Outcomes come back to the caller's thread (TakeOutcome, WaitUntilWritten),
// never to a log: the writer thread touches nothing but the file.
class BackgroundWriter {
public:
    // `write` runs on the writer thread and must only touch the file.
    using WriteFunction = std::function<FileFailure(std::string_view contents)>;

    explicit BackgroundWriter(WriteFunction write);
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    ~BackgroundWriter();

    // Hands `contents` over by swapping it with a spare buffer, so a frame
    // that saves allocates nothing once the buffers are warm. The thread
    // starts at the first call.
    void Submit(std::string& contents);

    // Everything handed over has been written (or failed).
    bool Idle() const;

    // The outcome of the latest write that ended since the last call, if
    // one did (nullopt-in-optional is a success).
    std::optional<FileFailure> TakeOutcome();

    // Blocks until everything handed over is written; then as TakeOutcome.
    std::optional<FileFailure> WaitUntilWritten();

private:
    void Run();

    WriteFunction write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the writer: a snapshot waits, or stop
    std::condition_variable finished_;  // the callers: a write ended
    std::string waiting_;               // the snapshot not yet started
    std::string writing_;               // the writer thread's own buffer
    bool hasWaiting_ = false;
    bool writingNow_ = false;
    bool stopping_ = false;
    bool hasOutcome_ = false;           // an outcome not yet taken
    FileFailure outcome_;               // of the latest write that ended
    std::thread thread_;                // started by the first Submit
};

}  // namespace lumivar
