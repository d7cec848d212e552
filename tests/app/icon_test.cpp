#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/icon.h"
#include "tests/app/decoded_png.h"
#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

namespace fs = std::filesystem;
using testing_app::DecodedPng;
using testing_app::LumivarProcess;
using testing_app::ReadPng;

const fs::path kIcons = fs::path(LUMIVAR_SOURCE_DIR) / "data/icons/hicolor";

// How many channels of `png` differ from the drawing by more than a step of
// rounding (another machine's arithmetic may round a last bit differently).
int ChannelsApart(const DecodedPng& png, const IconPicture& drawn) {
    int apart = 0;
    for (size_t i = 0; i < drawn.rgba.size(); ++i)
        if (std::abs(static_cast<int>(png.rgba[i]) - static_cast<int>(drawn.rgba[i])) > 1) ++apart;
    return apart;
}

// The installed pictures are what the code draws, so changing the drawing
// without drawing them again (the message says how) is caught here.
TEST(Icon, TheCommittedPicturesAreTheDrawingAtTheSizeTheirFolderNames) {
    std::vector<int> sizes;
    for (const fs::directory_entry& folder : fs::directory_iterator(kIcons)) {
        const std::string name = folder.path().filename().string();  // "256x256"
        const int size = std::atoi(name.c_str());
        ASSERT_EQ(name, std::to_string(size) + "x" + std::to_string(size)) << "a hicolor size folder";
        sizes.push_back(size);

        const fs::path file = folder.path() / "apps/lumivar.png";
        DecodedPng png;
        ASSERT_TRUE(ReadPng(file.string(), png)) << file;
        ASSERT_EQ(png.width, size) << file;
        ASSERT_EQ(png.height, size) << file;
        EXPECT_EQ(ChannelsApart(png, DrawIcon(size)), 0)
            << file << " is not the drawing; draw it again: lumivar icon " << file.string() << " --size " << size;
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{48, 128, 256}));
}

// A desktop icon keeps a transparent border with rounded corners, and is
// opaque inside: the night sky, the light, the hill.
TEST(Icon, CornersAreTransparentAndTheInsideOpaqueAtEverySize) {
    for (const int size : {kIconMinSize, 48, 256, kIconMaxSize}) {
        SCOPED_TRACE(size);
        const IconPicture icon = DrawIcon(size);
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        auto alpha = [&](int x, int y) { return icon.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]; };
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1},
                                   std::pair{size - 1, size - 1}, std::pair{size / 20, size / 20}})
            EXPECT_EQ(alpha(x, y), 0) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{size / 2, size / 2}, std::pair{size / 2, size / 10},
                                   std::pair{size / 10, size / 2}, std::pair{size / 2, size - 1 - size / 10}})
            EXPECT_EQ(alpha(x, y), 255) << x << ", " << y;
    }
}

TEST(Icon, TheCommandWritesTheDrawingAsAPng) {
    LumivarProcess lumivar;
    const std::string file = (lumivar.Home() / "icon.png").string();
    const testing_app::RunResult run = lumivar.Run({"icon", file, "--size", "64"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, file + ": 64 x 64 px\n");
    DecodedPng png;
    ASSERT_TRUE(ReadPng(file, png));
    EXPECT_EQ(ChannelsApart(png, DrawIcon(64)), 0);
}

}  // namespace
}  // namespace lumivar
