/*
 * Gives PreferenceStore files it cannot use and checks that it neither loses nor overwrites them.
 * A bad regular file is renamed with the load time in its new name, the store starts empty and the
 * next save creates a fresh file. If the file cannot be moved, or is not a regular file, values
 * live in memory only and Flush fails. The last test covers temporary files left by other
 * processes. The fixture gives each test a new folder and log, and a fixed clock makes the new
 * name predictable.
 */
#include "platform/system/preference_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// 2024-03-05 06:07:08 UTC
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
}
constexpr const char* kAsideName = "prefs.json.corrupt-20240305T060708Z";

class CorruptPreferencesTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so folder has to stand before path,
    // which is built from it.
    TempFolder folder;
    std::filesystem::path path = folder / "prefs.json";
    DebugLog log;
};

TEST_F(CorruptPreferencesTest, AnUnreadableFileIsMovedAsideWholeAndPlayStartsEmpty) {
    // 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits. The
    // binary case passes its length of 13, because its first byte is zero and would otherwise end
    // the string at once.
    const std::vector<std::string> corruptions {
        "",
        "this is not json",
        R"({"ints": {"Continue": 12, "UnlockedCh)",
        R"({"ints": {"Continue": 12}, "floats": {"Volume": 0.5})",
        R"(["Continue", 12])",
        R"({"ints": {"Continue": "12"}})",
        R"({"ints": {"Continue": 12.5}})",
        R"({"ints": {"Continue": 4294967296}})",
        R"({"ints": {"Continue": 1}, "floats": {"Continue": 1}})",
        std::string("\x00\x01\x02\xff\xfe{\"ints\"\x00", 13),
        "{\"ints\": {\"\xff\xfe\": 1}}",
    };
    for (const std::string& contents : corruptions) {
        SCOPED_TRACE(::testing::PrintToString(contents));
        // The clock is fixed, so every case gets the same new name. A file left from the case
        // before would push this one to a numbered name.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        log.Clear();
        WriteFile(path, contents);

        PreferenceStore store(path, log, FixedTime);
        store.Load();

        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_TRUE(std::filesystem::exists(folder / kAsideName));
        EXPECT_EQ(ReadFile(folder / kAsideName), contents) << "byte for byte";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("is not a valid preference file (line "));
        EXPECT_TRUE(log.Contains(kAsideName));

        store.SetInt("Continue", 1);
        EXPECT_TRUE(store.Flush()) << "a fresh file replaces the one moved aside";
        EXPECT_EQ(ReadFile(folder / kAsideName), contents);
    }
}

// The plain name and the one ending in -1 are both taken, so the file has to land on -2. Three
// different contents show which file ended up where.
TEST_F(CorruptPreferencesTest, ANameAlreadyTakenGetsANumberAndNothingIsOverwritten) {
    WriteFile(folder / kAsideName, "first");
    WriteFile(folder / (std::string(kAsideName) + "-1"), "second");
    WriteFile(path, "third");

    PreferenceStore store(path, log, FixedTime);
    store.Load();

    EXPECT_EQ(ReadFile(folder / kAsideName), "first");
    EXPECT_EQ(ReadFile(folder / (std::string(kAsideName) + "-1")), "second");
    EXPECT_EQ(ReadFile(folder / (std::string(kAsideName) + "-2")), "third");
    EXPECT_TRUE(log.Contains(std::string(kAsideName) + "-2"));
}

TEST_F(CorruptPreferencesTest, AFileTooLargeToBeOursIsMovedAside) {
    // One byte over the limit is enough. Blanks alone would not parse either, so the log text
    // below is what shows that size was the reason.
    WriteFile(path, std::string(PreferenceStore::kMaxFileBytes + 1, ' '));

    PreferenceStore store(path, log, FixedTime);
    store.Load();

    EXPECT_TRUE(std::filesystem::exists(folder / kAsideName));
    EXPECT_EQ(std::filesystem::file_size(folder / kAsideName), PreferenceStore::kMaxFileBytes + 1);
    EXPECT_TRUE(log.Contains("larger than"));
}

TEST_F(CorruptPreferencesTest, ACorruptFileThatCannotBeMovedIsNeverWrittenOver) {
    // Long enough that the ".corrupt-<time>" name passes the file system's
    // limit while the ".tmp-<pid>" name still fits; works for root too.
    path = folder / (std::string(235, 'p') + ".json");
    // The name is 235 + 5 = 240 bytes long. The ending .corrupt-20240305T060708Z adds 25 and makes
    // 265, past the usual limit of 255, while .tmp- and a process id of seven digits make 252.
    WriteFile(path, "garbage");

    PreferenceStore store(path, log, FixedTime);
    store.Load();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("could not rename"));
    EXPECT_TRUE(log.Contains("will not be saved"));

    store.SetInt("Continue", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.CanWrite());
    EXPECT_EQ(store.GetInt("Continue"), 3) << "play goes on in memory";
    EXPECT_EQ(ReadFile(path), "garbage");
    EXPECT_EQ(folder.NamesStartingWith("p").size(), 1u) << "no temporary file either";
}

TEST_F(CorruptPreferencesTest, SomethingThatIsNotAFileIsLeftAloneAndNeverReplaced) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    // ASSERT_EQ may only stand in a function that returns void, as these lambdas do. If it fails
    // it leaves the lambda, not the test.
    const Case cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        log.Clear();
        c.make(path);

        // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
        // open would hang the test.
        PreferenceStore store(path, log, FixedTime);
        store.Load();  // a FIFO must not block here
        store.SetInt("Continue", 3);

        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("not a regular file"));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(folder.NamesStartingWith("prefs.json").size(), 1u);
    }
}

TEST_F(CorruptPreferencesTest, LoadClearsTemporaryFilesOfGameRunsThatDied) {
    // A child that has ended and been waited for yields a process id that was real and now has no
    // process behind it. _exit skips the exit handlers and buffered output inherited from the test
    // program.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = "prefs.json.tmp-" + std::to_string(child);
    const std::string alive = "prefs.json.tmp-1";  // init never dies
    const std::string own = "prefs.json.tmp-" + std::to_string(::getpid());
    const std::string unrelated = "prefs.json.tmp-notapid";
    for (const std::string& name : {dead, alive, own, unrelated}) WriteFile(folder / name, "{\"ints\": {");

    PreferenceStore store(path, log);
    store.Load();

    // Vectors compare element by element, so the expected names are sorted too. The preference
    // file itself is not among them: loading without one neither creates it nor logs anything.
    std::vector<std::string> kept {alive, own, unrelated};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.NamesStartingWith("prefs.json"), kept);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace lumivar
