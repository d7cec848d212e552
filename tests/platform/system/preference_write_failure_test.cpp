/*
 * Makes saving fail in real ways, through folders that cannot be written and a limit on file size,
 * and checks what PreferenceStore does then. Three rules are tested throughout: values stay usable
 * in memory, the last good file stays whole, and a lasting failure is logged once until a save
 * succeeds. The size limit and its signal setting belong to the whole process, so they are kept to
 * small scopes around the flushes meant to fail.
 */
#include "platform/system/preference_store.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Makes every write past `bytes` fail with EFBIG, the way a full disk fails
// a write part way (root is not exempt), until the guard ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns the error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Lowers only the soft limit. The hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        // Restored after the limit is lifted, so the default action is never active while the low
        // limit still holds.
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_ {};
    void (*previousHandler_)(int) = nullptr;
};

// The 50 key names alone take 640 bytes, far more than the limits used below leave room for. A new
// value on each call makes sure there is a change to save.
void SetManyKeys(PreferenceStore& store, int value) {
    for (int i = 0; i < 50; ++i) store.SetInt("Key number " + std::to_string(i), value);
}

class PreferenceWriteFailureTest : public ::testing::Test {
protected:
    TempFolder folder;
    DebugLog log;
};

TEST_F(PreferenceWriteFailureTest, AFolderThatCannotBeWrittenKeepsValuesInMemory) {
    // chmod stops everyone but root; a file where the folder should be
    // stops root too.
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    // Root can write despite the mode, so the read-only case is added only where the mode has an
    // effect.
    const bool chmodStopsWrites = ::access(locked.c_str(), W_OK) != 0;
    WriteFile(folder / "file", "a regular file");

    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    std::vector<Case> cases {{"parent is a regular file", folder / "file" / "prefs.json"}};
    if (chmodStopsWrites) cases.push_back({"read-only folder", locked / "prefs.json"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, and the count below is per case.
        log.Clear();
        PreferenceStore store(c.path, log);
        store.Load();
        store.SetInt("Continue", 4);
        store.SetFloat("Volume", 0.5f);

        EXPECT_FALSE(store.Flush());
        // Nothing has changed since the last try, yet the result must still be false because the
        // values are not on disk.
        EXPECT_FALSE(store.Flush()) << "still not saved";
        store.SetInt("Continue", 5);
        EXPECT_FALSE(store.Flush()) << "the retry after a change fails the same way";

        ASSERT_EQ(log.Lines().size(), 1u) << "one line for one failure, not one per frame";
        EXPECT_TRUE(log.Contains("could not"));
        EXPECT_TRUE(log.Contains("keeping preferences in memory"));
        EXPECT_EQ(store.GetInt("Continue"), 5);
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    EXPECT_EQ(ReadFile(folder / "file"), "a regular file");
}

TEST_F(PreferenceWriteFailureTest, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporary) {
    const std::filesystem::path path = folder / "prefs.json";
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Continue", 1);
    ASSERT_TRUE(store.Flush());
    const std::string saved = ReadFile(path);

    {
        // Room for the old file and 64 bytes more, so the write begins normally and fails on the
        // way.
        FileSizeLimit limit(saved.size() + 64);
        SetManyKeys(store, 2);
        EXPECT_FALSE(store.Flush());
    }

    EXPECT_EQ(ReadFile(path), saved);
    // A temporary file left beside the real one under a name with the same beginning would show up
    // in this list.
    EXPECT_EQ(folder.NamesStartingWith("prefs.json"), std::vector<std::string> {"prefs.json"});
    EXPECT_TRUE(log.Contains("could not write"));
    EXPECT_EQ(store.GetInt("Key number 49"), 2);
}

TEST_F(PreferenceWriteFailureTest, EachDistinctFailureIsLoggedOnceAndASuccessEndsIt) {
    const std::filesystem::path path = folder / "prefs.json";
    PreferenceStore store(path, log);
    store.Load();

    {
        FileSizeLimit limit(16);
        SetManyKeys(store, 1);
        EXPECT_FALSE(store.Flush());
        // A further change while the disk is still full tries again but must not log the same
        // failure twice.
        SetManyKeys(store, 2);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(log.Lines().size(), 1u);

    SetManyKeys(store, 3);
    EXPECT_TRUE(store.Flush()) << "the next change after the disk has room saves everything";
    EXPECT_FALSE(store.HasUnsavedChanges());
    {
        // Shares the log with the first store, so a complaint while reading would upset the count
        // of 2 at the end.
        PreferenceStore reread(path, log);
        reread.Load();
        EXPECT_EQ(reread.GetInt("Key number 0"), 3);
    }

    {
        FileSizeLimit limit(16);
        SetManyKeys(store, 4);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "the same failure after a success is news again";
}

}  // namespace
}  // namespace lumivar
