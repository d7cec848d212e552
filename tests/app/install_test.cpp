/*
 * Installs the build with CMake into a temporary prefix, checks the files a desktop needs, and
 * starts the installed program from another folder. A second test calls FindContentRoot on a bare
 * folder tree and grows it one folder at a time, to pin which content folder is taken. Both work
 * under TempFolders, not in the source or build tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/content_location.h"
#include "tests/app/decoded_png.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;
using testing_app::DecodedPng;
using testing_app::Lines;
using testing_app::ReadPng;
using testing_app::ReadText;
using testing_app::TempFolder;

TEST(Install, TheInstalledGameRunsFromAnywhereWithItsOwnContent) {
    TempFolder prefix;
    // The command goes through a shell, so its output and errors land in install.log inside the
    // prefix and are printed only if the install fails.
    const std::string install = std::string(LUMIVAR_CMAKE) + " --install " + LUMIVAR_BINARY_DIR + " --prefix " +
                                prefix.Path().string() + " > " + (prefix / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(prefix / "install.log");

    const fs::path game = prefix / "bin/lumivar";
    ASSERT_TRUE(fs::exists(game));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/lumivar/content/scenes/0.json"));
    const std::string entry = ReadText(prefix / "share/applications/lumivar.desktop");
    // The newline in the fragment pins the end of the entry: "Exec=lumivar --scene 3" would not
    // match.
    EXPECT_NE(entry.find("Exec=lumivar\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=lumivar\n"), std::string::npos) << entry;
    // The icon it names, where desktops look for it: the hicolor theme, one picture a size.
    for (const int size : {48, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        DecodedPng icon;
        EXPECT_TRUE(ReadPng((prefix / "share/icons/hicolor" / folder / "apps/lumivar.png").string(), icon)) << folder;
        EXPECT_EQ(icon.width, size) << folder;
        EXPECT_EQ(icon.height, size) << folder;
    }

    // Run from a folder that holds nothing of the game, far from the build.
    TempFolder elsewhere;
    // The shell changes folder first, so the relative p.json, out.jsonl and err.txt land in the
    // empty folder, which HOME names too. "--trace -" writes the trace to standard output, hence
    // the redirection.
    const std::string run = "cd " + elsewhere.Path().string() + " && HOME=" + elsewhere.Path().string() + " " +
                            game.string() + " --headless --seconds 0.5 --trace - --prefs p.json > out.jsonl 2> err.txt";
    EXPECT_EQ(std::system(run.c_str()), 0) << ReadText(elsewhere / "err.txt");
    const std::vector<std::string> lines = Lines(ReadText(elsewhere / "out.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), R"({"event":"scene_loaded","t":0,"frame":0,"scene":0})");
}

TEST(Install, ContentIsFoundBesideTheProgramFirstThenInTheDataFolder) {
    TempFolder root;
    fs::create_directories(root / "bin");
    EXPECT_EQ(FindContentRoot(root / "bin"), root / "bin/content") << "none: the error names the place beside it";

    fs::create_directories(root / "share/lumivar/content");
    EXPECT_EQ(FindContentRoot(root / "bin"), root / "share/lumivar/content");

    // The data folder still exists here, so this shows the order of preference and not just a
    // fallback.
    fs::create_directories(root / "bin/content");
    EXPECT_EQ(FindContentRoot(root / "bin"), root / "bin/content");
}

}  // namespace
}  // namespace lumivar
