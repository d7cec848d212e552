#include "platform/system/background_writer.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lumivar {
namespace {

// A disk that holds its first write until released and remembers what it
// was given, so a test can hand over snapshots while a write is under way.
class SlowDisk {
public:
    FileFailure Write(std::string_view contents) {
        std::unique_lock<std::mutex> lock(mutex_);
        written_.emplace_back(contents);
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        if (contents == "full") return "could not write: No space left on device";
        return std::nullopt;
    }
    void WaitForWrites(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return written_.size() >= count; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> Written() {
        std::lock_guard<std::mutex> lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> written_;
    bool released_ = false;
};

TEST(BackgroundWriter, SnapshotsHandedOverDuringAWriteCoalesceIntoTheLatest) {
    SlowDisk disk;
    BackgroundWriter writer([&disk](std::string_view contents) { return disk.Write(contents); });
    EXPECT_TRUE(writer.Idle());

    std::string snapshot = "frame 1";
    writer.Submit(snapshot);
    disk.WaitForWrites(1);  // frame 1 is on its way to the disk, which holds it
    for (const char* frame : {"frame 2", "frame 3", "frame 4"}) {
        snapshot = frame;
        writer.Submit(snapshot);  // returns at once although the disk is busy
    }
    EXPECT_FALSE(writer.Idle());
    EXPECT_FALSE(writer.TakeOutcome()) << "no write has ended yet";

    disk.Release();
    const std::optional<FileFailure> outcome = writer.WaitUntilWritten();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(*outcome) << "written";
    EXPECT_TRUE(writer.Idle());
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"frame 1", "frame 4"}));
    EXPECT_FALSE(writer.TakeOutcome()) << "the outcome was handed out once";
}

TEST(BackgroundWriter, AFailureComesBackToTheCallerAndTheEndWaitsForTheLastWrite) {
    SlowDisk disk;
    disk.Release();
    {
        BackgroundWriter writer([&disk](std::string_view contents) { return disk.Write(contents); });
        std::string snapshot = "full";
        writer.Submit(snapshot);
        const std::optional<FileFailure> outcome = writer.WaitUntilWritten();
        ASSERT_TRUE(outcome && *outcome);
        EXPECT_EQ(**outcome, "could not write: No space left on device");

        snapshot = "last words";
        writer.Submit(snapshot);
    }  // destroyed at once: still written
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"full", "last words"}));
}

}  // namespace
}  // namespace lumivar
