/*
 * Runs PreferenceStore on a real file in a temporary folder and judges it mostly by what a second
 * store reads back. The usual path is Load, then changes in memory, then Flush, then Reloaded,
 * which opens the same file with a log of its own so that complaints about reading stay apart from
 * those about writing. Load has to come before the first Flush, because a store that never loaded
 * refuses to write over an existing file.
 */
#include "platform/system/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// GoogleTest builds a new fixture for each test, so no test sees another's file or log lines.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A store on the same file, loaded afresh, as the next run of the game sees it.
    // (Stores own their writer thread, so they are not moved: a fresh one each call.)
    PreferenceStore& Reloaded() {
        // The assignment destroys the store of the previous call, so a reference from an earlier
        // Reloaded() must not be used after this one.
        reloaded = std::make_unique<PreferenceStore>(path, reloadLog);
        reloaded->Load();
        return *reloaded;
    }

    TempFolder folder;
    // Initialised from folder, so it must stay declared after it. A test may point it elsewhere
    // before making its store, and Reloaded then follows.
    std::filesystem::path path = folder / "prefs.json";
    DebugLog log;
    DebugLog reloadLog;
    // Declared last so that it is destroyed first, while the log it was given still exists.
    std::unique_ptr<PreferenceStore> reloaded;
};

TEST_F(PreferenceStoreTest, IntsFloatsAndUnusualKeysSurviveAReload) {
    // Covers both ends of the int range and keys that need escaping or several bytes in the file.
    // The key with a NUL gives its length, 10, because the literal alone would end after "nul".
    const std::vector<std::pair<std::string, int>> ints {
        {"UnlockedCheckpoints", 13},
        {"Level 2 Checkpoint", 0},
        {"Language Choice", 8},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"", -1},
        {"quote \" backslash \\ slash /", 2},
        {"tab\tnewline\nreturn\rbell\x07", 3},
        {std::string("nul\0inside", 10), 4},
        {"\x7f delete", 5},
        {"Прогресс", 6},
        {"进度", 7},
        {"emoji \xF0\x9F\x98\x80", 8},
        {"line separator \xE2\x80\xA8", 9},
    };
    // Values that are easily damaged by a trip through text: 0.1f and a third need enough digits,
    // the subnormal must not become zero, and 16777216.0f has no fraction but must come back as a
    // float, not an int.
    const std::vector<std::pair<std::string, float>> floats {
        {"Volume", 0.5f},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"largest", std::numeric_limits<float>::max()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"whole", 16777216.0f},
        {"Громкость", -2.5e-7f},
    };

    PreferenceStore store(path, log);
    store.Load();
    for (const auto& [key, value] : ints) ASSERT_TRUE(store.SetInt(key, value));
    for (const auto& [key, value] : floats) ASSERT_TRUE(store.SetFloat(key, value));
    ASSERT_TRUE(store.Flush());

    PreferenceStore& again = Reloaded();
    EXPECT_TRUE(reloadLog.Lines().empty());
    // No key is in both lists, so the 14 ints and 9 floats must give 23 keys.
    EXPECT_EQ(again.Keys().size(), ints.size() + floats.size());
    // The default 99 is not among the stored values, so a lost key cannot pass by accident.
    for (const auto& [key, value] : ints) EXPECT_EQ(again.GetInt(key, 99), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_TRUE(again.HasKey(key)) << key;
        const float read = again.GetFloat(key, 99.0f);
        // Compares the bits, since == would accept 0.0f where -0.0f was stored.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(value)) << key << " read back as " << read;
    }
}

// Covers the built-in defaults, 0 and 0.0f, as well as defaults the caller passes.
TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheDefault) {
    PreferenceStore store(path, log);
    store.Load();

    EXPECT_FALSE(store.HasKey("Continue"));
    EXPECT_EQ(store.GetInt("Continue"), 0);
    EXPECT_EQ(store.GetInt("Continue", 7), 7);
    EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("Volume", 1.0f), 1.0f);
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is a first start, not a fault";
}

// A key holds one value of one type. Reading it as the other type gives the caller's default
// instead of a conversion: the int 2 reads as -1.0f here, not as 2.0f. Setting it with the other
// type replaces the value and the type together, and the file keeps that type.
TEST_F(PreferenceStoreTest, AKeyKeepsTheTypeItWasLastSetWith) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Quality", 2);

    EXPECT_TRUE(store.HasKey("Quality"));
    EXPECT_EQ(store.GetFloat("Quality", -1.0f), -1.0f) << "an int key read as float gives the default";

    store.SetFloat("Quality", 1.5f);
    EXPECT_EQ(store.GetFloat("Quality"), 1.5f);
    EXPECT_EQ(store.GetInt("Quality", -1), -1) << "the key is a float now";
    ASSERT_TRUE(store.Flush());

    PreferenceStore& again = Reloaded();
    EXPECT_EQ(again.GetFloat("Quality"), 1.5f);
    EXPECT_EQ(again.GetInt("Quality", -1), -1);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Continue", 5);
    store.SetInt("UnlockedCheckpoints", 7);
    store.SetFloat("Volume", 0.25f);
    // Puts all three keys in the file first, so the later flushes have to take them out again.
    store.Flush();

    store.DeleteKey("Continue");
    // Deleting a key that does not exist must neither fail nor disturb the others.
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().Keys(), (std::vector<std::string> {"UnlockedCheckpoints", "Volume"}));

    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(Reloaded().Keys().empty());
}

TEST_F(PreferenceStoreTest, KeysAreSortedForListing) {
    PreferenceStore store(path, log);
    store.Load();
    // Set out of order on purpose. "Language Choice" sorts before "Level 2 Checkpoint" because a
    // comes before e at the second letter.
    for (const char* key : {"Volume", "Continue", "Language Choice", "Level 3 Checkpoint", "Level 2 Checkpoint"})
        store.SetInt(key, 1);

    EXPECT_EQ(store.Keys(), (std::vector<std::string> {"Continue", "Language Choice", "Level 2 Checkpoint",
                                                        "Level 3 Checkpoint", "Volume"}));
}

// Sets change only memory. HasUnsavedChanges turns true with the change and false again once Flush
// has succeeded.
TEST_F(PreferenceStoreTest, NothingReachesTheFileBeforeFlush) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Continue", 3);

    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(Reloaded().GetInt("Continue"), 3);
}

TEST_F(PreferenceStoreTest, FlushWithoutAChangeLeavesTheFileAlone) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Continue", 3);
    store.SetFloat("Volume", 0.75f);
    ASSERT_TRUE(store.Flush());
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Make any rewrite visible: backdate the file, since mtime may be coarse.
    const timespec past[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);

    EXPECT_TRUE(store.Flush());
    // Setting an equal value must not count as a change, or the next Flush would write the file
    // again.
    store.SetInt("Continue", 3);     // the value it already holds
    store.SetFloat("Volume", 0.75f);
    EXPECT_TRUE(store.Flush());
    Reloaded();  // loading never writes either

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The two checks catch different kinds of write: replacing the file by a rename would change
    // its inode, and rewriting it in place would change its time from the backdated 1000.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, 1000);
}

// 0.0f == -0.0f, so a store that looked for changes with == would skip the second write and the
// reload would give plus zero. The default 1.0f has no sign bit, so a missing key fails the check
// too.
TEST_F(PreferenceStoreTest, NegativeZeroIsAChangeFromZero) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetFloat("Volume", 0.0f);
    store.Flush();
    store.SetFloat("Volume", -0.0f);
    store.Flush();

    EXPECT_TRUE(std::signbit(Reloaded().GetFloat("Volume", 1.0f)));
}

TEST_F(PreferenceStoreTest, TheWriteObserverHearsEverySet) {
    // Declared before the store, so it outlives the observer that refers to it.
    std::vector<std::tuple<std::string, double, bool>> heard;
    PreferenceStore store(path, log);
    store.Load();
    store.SetWriteObserver([&](std::string_view key, double value, bool isInt) {
        heard.emplace_back(std::string(key), value, isInt);
    });

    store.SetInt("Continue", 12);
    store.SetInt("Continue", 12);
    store.SetFloat("Volume", 0.5f);
    store.DeleteKey("Continue");

    // The repeated set of 12 is reported although it changes nothing, and the delete is not
    // reported. Ints arrive as doubles, which hold each 32-bit int exactly; the flag tells the
    // types apart.
    EXPECT_EQ(heard, (std::vector<std::tuple<std::string, double, bool>> {
                         {"Continue", 12.0, true}, {"Continue", 12.0, true}, {"Volume", 0.5, false}}));
}

TEST_F(PreferenceStoreTest, ValuesTheFileCannotHoldAreRefused) {
    PreferenceStore store(path, log);
    store.Load();
    store.SetFloat("Volume", 0.5f);
    int observed = 0;
    // Installed after the valid set, so the count covers the refused ones alone.
    store.SetWriteObserver([&](std::string_view, double, bool) { ++observed; });

    // JSON has no way to write NaN or infinity.
    EXPECT_FALSE(store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.SetFloat("Volume", std::numeric_limits<float>::infinity()));
    // The byte C3 must be followed by a byte from 80 to BF, and 28 is not one. ED A0 80 on the
    // next line would be the surrogate U+D800, which UTF-8 does not allow.
    EXPECT_FALSE(store.SetInt("bad \xC3\x28 utf8", 1));
    EXPECT_FALSE(store.SetFloat("\xED\xA0\x80 surrogate", 1.0f));

    EXPECT_EQ(observed, 0);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.Keys(), std::vector<std::string> {"Volume"});
    // One line for each of the four refusals.
    EXPECT_EQ(log.Lines().size(), 4u);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetFloat("Volume"), 0.5f);
    EXPECT_TRUE(reloadLog.Lines().empty()) << "the file stays readable";
}

TEST_F(PreferenceStoreTest, FlushCreatesMissingFolders) {
    // Changes the fixture's path, not a local copy, so that Reloaded looks in the same place.
    path = folder / "deep" / "er" / "prefs.json";
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Continue", 1);

    ASSERT_TRUE(store.Flush()) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(Reloaded().GetInt("Continue"), 1);
    EXPECT_TRUE(folder.NamesStartingWith("prefs.json.tmp").empty());
}

// Without Load the store does not know about "Continue" in the file, and writing its own single
// key would lose it. Flush therefore fails and leaves the file as it was.
TEST_F(PreferenceStoreTest, AStoreThatWasNeverLoadedDoesNotWriteOverTheFile) {
    WriteFile(path, R"({"ints": {"Continue": 9}})");
    PreferenceStore store(path, log);
    store.SetInt("Volume", 1);

    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("not writing over it"));
    EXPECT_EQ(ReadFile(path), R"({"ints": {"Continue": 9}})");
}

// With no path there is nothing to write, so Flush counts as a success and logs nothing, even with
// a changed value in memory.
TEST_F(PreferenceStoreTest, AnEmptyPathKeepsPreferencesInMemoryOnly) {
    PreferenceStore store({}, log);
    store.Load();
    store.SetInt("Continue", 4);

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("Continue"), 4);
    EXPECT_TRUE(log.Lines().empty());
}

// A second Load drops changes that were not flushed and clears the unsaved mark, so a caller who
// wants to keep them has to flush first.
TEST_F(PreferenceStoreTest, LoadReplacesWhatMemoryHeld) {
    WriteFile(path, R"({"ints": {"Continue": 9}})");
    PreferenceStore store(path, log);
    store.Load();
    store.SetInt("Unsaved", 1);

    store.Load();
    EXPECT_EQ(store.Keys(), std::vector<std::string> {"Continue"});
    EXPECT_FALSE(store.HasUnsavedChanges());
}

}  // namespace
}  // namespace lumivar
