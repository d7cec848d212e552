/*
 * Checks that PreferenceStore works through symbolic links: it reads, saves and sets aside the
 * file at the end of the chain, while the link itself stays. The fixture prepares a folder with a
 * cloud subfolder for the target, and each test creates the links it needs. If the links form a
 * loop, values are kept in memory and Flush fails.
 */
#include "platform/system/preference_store.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// prefs.json is a link into a synced folder, as a player who keeps saves in
// a cloud folder sets it up.
class PreferenceLinkTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so folder exists by now. The target
    // is not created here.
    PreferenceLinkTest() { fs::create_directory(folder / "cloud"); }

    TempFolder folder;
    fs::path link = folder / "prefs.json";
    fs::path target = folder / "cloud" / "lumivar.json";
    DebugLog log;
};

TEST_F(PreferenceLinkTest, ALinkedFileIsReadAndWrittenThroughItsLink) {
    struct Case {
        const char* name;
        fs::path linkText;
    };
    // The relative text is resolved from the folder that holds the link, not from the working
    // directory. The third case takes two steps, through second-link.json to the target.
    const Case cases[] = {
        {"relative link", fs::path("cloud") / "lumivar.json"},
        {"absolute link", target},
        {"link to a link", folder / "second-link.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove deletes a link and not what it points to, and a missing name is no error, so the
        // first pass needs no special case.
        fs::remove(link);
        fs::remove(folder / "second-link.json");
        fs::create_symlink(target, folder / "second-link.json");
        fs::create_symlink(c.linkText, link);
        WriteFile(target, R"({"ints": {"Continue": 2}, "floats": {}})");

        PreferenceStore store(link, log);
        store.Load();
        EXPECT_EQ(store.GetInt("Continue"), 2);
        store.SetInt("Continue", 3);
        ASSERT_TRUE(store.Flush());

        // symlink_status does not follow the link. A save that renamed its new file onto the
        // link's own path would leave a regular file here.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(link), c.linkText);
        EXPECT_NE(ReadFile(target).find("\"Continue\": 3"), std::string::npos);
        EXPECT_TRUE(folder.NamesStartingWith("prefs.json").size() == 1u) << "no temporary beside the link";
    }
    // The log is not cleared between cases, so this covers all three.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(PreferenceLinkTest, ALinkToNothingYetCreatesItsTarget) {
    fs::create_symlink(target, link);
    PreferenceStore store(link, log);
    store.Load();
    store.SetInt("Continue", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_NE(ReadFile(target).find("\"Continue\": 1"), std::string::npos);
}

TEST_F(PreferenceLinkTest, ACorruptTargetIsMovedAsideBesideItselfAndTheLinkStays) {
    fs::create_symlink(target, link);
    WriteFile(target, "{ torn");
    PreferenceStore store(link, log);
    store.Load();
    // This store runs on the real clock, so the name is checked only up to the time.
    EXPECT_TRUE(log.Contains("moved it to " + (folder / "cloud" / "lumivar.json.corrupt-").string()));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));

    store.SetInt("Continue", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_NE(ReadFile(target).find("\"Continue\": 1"), std::string::npos);
}

TEST_F(PreferenceLinkTest, ALinkLoopIsReportedAndPlayGoesOnInMemory) {
    // The two links point at each other, so following them never reaches a file.
    fs::create_symlink(folder / "other.json", link);
    fs::create_symlink(link, folder / "other.json");
    PreferenceStore store(link, log);
    store.Load();
    EXPECT_TRUE(log.Contains("too many levels of symbolic links"));
    store.SetInt("Continue", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("Continue"), 1);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

}  // namespace
}  // namespace lumivar
