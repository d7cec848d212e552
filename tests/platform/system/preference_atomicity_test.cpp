/*
 * Kills a process at random moments while it saves preferences in the background, and checks that
 * the file left behind is one whole save. The parent writes a first file, then each round forks a
 * child that keeps giving all keys a new common value, kills it and reads the file back. Because a
 * save holds one value throughout, a mix of two saves shows up as two numbers. The value found
 * counts as the old one in the next round.
 */
#include "platform/system/preference_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include <gtest/gtest.h>

#include "platform/system/preference_file.h"
#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::ReadFile;
using testing::TempFolder;

constexpr int kKeyCount = 2000;  // big enough that a write takes a while

void SetEveryKey(PreferenceStore& store, int value) {
    for (int i = 0; i < kKeyCount; ++i) store.SetInt("Checkpoint key " + std::to_string(i), value);
}

// Runs in the child, as the game's frames do: every frame changes the whole
// store and hands it to the writer thread at its end, without waiting.
[[noreturn]] void RewriteForever(const std::filesystem::path& path, int firstValue) {
    // The child makes its own store after the fork, since a fork copies only the calling thread
    // and a writer thread would not come along.
    DebugLog log;
    PreferenceStore store(path, log);
    store.Load();
    for (int value = firstValue;; ++value) {
        SetEveryKey(store, value);
        store.SaveInBackground();
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of the frame
    }
}

// The one value every key holds, or a failure if the file is torn.
::testing::AssertionResult OneConsistentValue(const std::filesystem::path& path, int& value) {
    const auto parsed = ParsePreferenceFile(ReadFile(path));
    if (const auto* error = std::get_if<PreferenceParseError>(&parsed))
        return ::testing::AssertionFailure() << "file does not parse: " << error->Describe();
    const PreferenceMap& values = std::get<PreferenceMap>(parsed);
    // The count is checked first: a file that lost keys could still agree on one value, and
    // begin() needs an entry to point at.
    if (values.Size() != kKeyCount) return ::testing::AssertionFailure() << values.Size() << " keys";
    value = values.begin()->value.intValue;
    for (const PreferenceMap::Entry& entry : values)
        if (!entry.value.isInt || entry.value.intValue != value)
            return ::testing::AssertionFailure()
                   << entry.key << " holds " << entry.value.intValue << ", another holds " << value;
    return ::testing::AssertionSuccess();
}

TEST(PreferenceAtomicityTest, AGameKilledWhileItsWriterThreadSavesLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const std::filesystem::path path = folder / "prefs.json";
    DebugLog log;
    {
        PreferenceStore store(path, log);
        store.Load();
        SetEveryKey(store, 0);
        ASSERT_TRUE(store.Flush());
    }

    const unsigned seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A short delay may end the child before its first save, which is why the old value is
    // accepted below.
    std::uniform_int_distribution<int> killAfterMicroseconds(500, 40000);
    int lastValue = 0;
    int killsThatLeftATemporary = 0;

    for (int round = 1; round <= 12; ++round) {
        // Each round has its own range of values, so round 2 starts at 2000000. A child sleeps at
        // least 200 microseconds a frame and is killed after some 40 milliseconds at most, so it
        // comes nowhere near the next range.
        const int firstValue = round * 1000000;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RewriteForever(path, firstValue);

        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone, and no longer writes, before the file is
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        int value = -1;
        ASSERT_TRUE(OneConsistentValue(path, value)) << "round " << round;
        // If round 1 left 1000017, round 2 may find 1000017 or anything from 2000000 up. A smaller
        // number would mean that a finished save was lost.
        EXPECT_TRUE(value == lastValue || value >= firstValue)
            << "round " << round << ": " << value << " is neither the old " << lastValue << " nor a new value";
        lastValue = value;
        if (!folder.NamesStartingWith("prefs.json.tmp-").empty()) ++killsThatLeftATemporary;
    }
    // The count is only printed, as timing decides whether a kill lands inside a write.
    std::cout << "kills that caught a write in progress: " << killsThatLeftATemporary << " of 12\n";

    PreferenceStore survivor(path, log);
    survivor.Load();
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(survivor.GetInt("Checkpoint key 0"), lastValue);
    EXPECT_TRUE(folder.NamesStartingWith("prefs.json.corrupt").empty());
    EXPECT_TRUE(folder.NamesStartingWith("prefs.json.tmp-").empty()) << "leftovers of killed runs are cleared";
}

}  // namespace
}  // namespace lumivar
