#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_lumivar.h"

namespace lumivar {
namespace {

using testing_app::LumivarProcess;

// The dynamic loader names every library it maps, linked or opened later.
bool Maps(const std::string& loaderLog, const std::string& soname) {
    return loaderLog.find("file=" + soname + " ") != std::string::npos;
}

// A headless run of the shipped game maps the window's, the picture's and
// the music's libraries only when it needs them: a picture maps SDL's (the
// listening tests show the music's working on demand).
TEST(LibrariesOnDemand, AHeadlessRunMapsOnlyWhatItsPicturesNeed) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool sdl, ttf, fluidsynth;
    };
    LumivarProcess lumivar;
    lumivar.environment["LD_DEBUG"] = "files";
    const std::string shot = lumivar.Home() / "shot.png";
    const Case cases[] = {
        {"a plain run", {}, false, false, false},
        {"a screenshot", {"--screenshot", shot + "@0.1"}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless", "--quiet", "--seconds", "0.2", "--prefs", lumivar.Home() / "p.json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const testing_app::RunResult run = lumivar.Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(Maps(run.err, "libbox2d.so.2")) << "the loader's log is on standard error";
        EXPECT_EQ(Maps(run.err, "libSDL2-2.0.so.0"), c.sdl);
        EXPECT_EQ(Maps(run.err, "libSDL2_ttf-2.0.so.0"), c.ttf);
        EXPECT_EQ(Maps(run.err, "libfluidsynth.so.3"), c.fluidsynth);
    }
}

}  // namespace
}  // namespace lumivar
