/*
 * Runs the real window loop, each time in a forked child process, and checks how it ended. The
 * suite starts one Xvfb server, and Run() has the child build a game, point SDL at that server,
 * call RunDesktop() and send a WindowReport back through a pipe. Nothing else in the child's
 * memory reaches the test, so whatever is to be checked must be in that report or in a file such
 * as the screenshot. Window tests are skipped when the server does not start, while the test
 * without a display needs no server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <png.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/desktop/window.h"
#include "platform/system/application.h"
#include "platform/system/system_module.h"
#include "platform/ui/input_modules.h"
#include "shell/settings_manager.h"
#include "tests/app/desktop_fixture.h"

namespace lumivar::desktoptest {
namespace {

// A virtual X display of our own for the tests that open a window, so they
// run the same on a desktop and on a machine without a screen.
class VirtualDisplay {
public:
    // With -displayfd the server chooses a free number and writes it to the pipe once it is ready,
    // so reading the number also waits for the server. If the pipe or the fork fails, or Xvfb is
    // not installed, nothing is read and the name stays empty. The parent closes its write end
    // after the fork, since otherwise a failed start would never read as end of file.
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char number[16] = {};
        size_t got = 0;
        // One byte stays zero as the terminator that strcspn() below relies on. Reading stops at
        // the newline, so 99 and a newline become the name ":99".
        while (got + 1 < sizeof number) {
            const ssize_t n = ::read(fds[0], number + got, sizeof number - 1 - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
            if (std::memchr(number, '\n', got) != nullptr) break;
        }
        ::close(fds[0]);
        if (got > 0) {
            std::string name = ":";
            name.append(number, std::strcspn(number, "\n"));
            name_ = std::move(name);
        }
    }
    // The check matters: kill() with -1 would signal every process the user may signal, not just a
    // server. Waiting afterwards keeps the ended server from staying behind as a zombie.
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::optional<std::string>& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::optional<std::string> name_;
};

// What a window run reports back from its process.
struct WindowReport {
    // The report crosses the pipe as raw bytes, so its fields must hold their data themselves,
    // which is why the message is an array and not a std::string. The defaults read as a failed
    // run.
    DesktopRun::Outcome outcome = DesktopRun::Outcome::Failed;
    int exitCode = -1;
    unsigned long long frames = 0;
    double realTime = 0.0;
    bool displayModeReported = false;  // the real display's 1280 x 1024 reached the display model
    char message[512] = {};
};

// Each window run happens in a process of its own: the X and sound libraries
// keep process-wide state (and leak a little at exit, which would fail a
// sanitizer run of the whole program), and a run that hangs is killed
// rather than hanging the tests.
std::optional<WindowReport> RunInOwnProcess(const std::function<WindowReport()>& run, int timeoutSeconds = 60) {
    // The result is empty if the pipe cannot be made, or if the child crashes, hangs or leaves
    // before a whole report has arrived.
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The child must not return from this function, or it would go on running the rest of the
        // tests. It leaves through _exit(), which skips exit handlers and does not flush the
        // output buffers copied by the fork.
        const WindowReport report = run();
        const ssize_t written = ::write(fds[1], &report, sizeof report);
        ::_exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
    ::close(fds[1]);
    WindowReport report;
    size_t got = 0;
    pollfd waiting{fds[0], POLLIN, 0};
    // The timeout counts for each wait on the pipe, not for the whole run. A child that dies
    // closes its end, which wakes poll() and makes read() return 0, so a crash is noticed without
    // waiting out the time.
    while (got < sizeof report && ::poll(&waiting, 1, timeoutSeconds * 1000) > 0) {
        const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&report) + got, sizeof report - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fds[0]);
    if (got < sizeof report) ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (got < sizeof report) return std::nullopt;
    return report;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (!display_->Name()) GTEST_SKIP() << "Xvfb could not be started";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the window on the virtual display in a game as the app builds it,
    // with a red box where the camera looks; `prepare` adds to the game.
    std::optional<WindowReport> Run(const DesktopOptions& options,
                                    const std::function<void(Game&, SystemModule&)>& prepare = {}) {
        // The variables set below change only the child's environment, so they do not leak into
        // other tests of this program.
        const std::string displayName = *display_->Name();
        return RunInOwnProcess([&] {
            ::setenv("DISPLAY", displayName.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Software drawing throughout, so Mesa never loads: its JIT under a
            // sanitizer's slow unwinder can deadlock.
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
            ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
            testing::TestGame game;
            SystemModule& system = game.AddModule(std::make_unique<SystemModule>(game, "", ProcessEnvironment()));
            AddInputModules(game);
            SceneObject& cameraObject = game.CreateObject("Main Camera");
            cameraObject.SetTag("MainCamera");
            cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            cameraObject.AddComponent<Camera>();
            game.CreateObject("Box").AddComponent<SpriteRenderer>().color = kRed;
            // Runs in the child once the scene is complete and before the loop starts. Whatever it
            // writes to captured variables is lost to the test.
            if (prepare) prepare(game, system);

            const DesktopRun run = RunDesktop(game, options);
            WindowReport report;
            report.outcome = run.outcome;
            report.exitCode = run.exitCode;
            report.frames = game.GetTime().FrameCount();
            report.realTime = game.GetTime().RealTime();
            const std::vector<Resolution>& modes = system.GetDisplay().SupportedResolutions();
            report.displayModeReported = std::any_of(modes.begin(), modes.end(), [](const Resolution& r) {
                return r.width == 1280 && r.height == 1024;
            });
            std::strncpy(report.message, run.message.c_str(), sizeof report.message - 1);
            return report;
        });
    }

    static VirtualDisplay* display_;
    // The process id keeps test programs running at the same time apart. The child uses the path
    // made by the parent, so its own id plays no part.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("lumivar-window-" + std::to_string(::getpid()));
};
VirtualDisplay* DesktopWindowTest::display_ = nullptr;

TEST_F(DesktopWindowTest, TheWindowPlaysOnMeasuredTimeAndTakesTheScreenshot) {
    DesktopOptions options;
    const std::string path = (folder / "window.png").string();
    options.screenshot = ScreenshotOption{path, 0.2};
    options.seconds = 0.5;
    const std::optional<WindowReport> report = Run(options);
    ASSERT_TRUE(report) << "the window run did not finish";
    ASSERT_EQ(report->outcome, DesktopRun::Outcome::Finished) << report->message;
    EXPECT_EQ(report->exitCode, 0);
    EXPECT_GE(report->realTime, 0.5 - 1e-9);
    // The last frame begins before 0.5 s and adds at most 0.1 s, so one that starts at 0.49 ends
    // at 0.59 at the latest. The 1e-9 allows for rounding in the summed times.
    EXPECT_LT(report->realTime, 0.5 + 0.1 + 1e-9) << "no frame longer than the cap";
    EXPECT_TRUE(report->displayModeReported) << "the real display's mode reaches the display model";

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << "no readable PNG at " << path;
    // Set after the header has been read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: four bytes a pixel here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Uint8> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 1280u) << "the display model's size";
    EXPECT_EQ(image.height, 720u);
    // Rows are packed without gaps, so the middle pixel (640, 360) starts at byte (360 * 1280 +
    // 640) * 4 = 1845760.
    const Uint8* centre = &pixels[(static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 4];
    EXPECT_TRUE(SameColour(SDL_Color{centre[0], centre[1], centre[2], 255}, kRed));
}

class Quitter : public Behaviour {
public:
    Application* application = nullptr;
    void OnFrame() override {
        if (GetGame().GetTime().FrameCount() == 3) application->Quit(4);
    }
};

TEST_F(DesktopWindowTest, TheGamesQuitEndsTheLoopWithItsCode) {
    DesktopOptions options;
    // An upper limit only: if the quit is ignored the run still ends, and the checks on code and
    // frame count fail.
    options.seconds = 5.0;
    const std::optional<WindowReport> report = Run(options, [](Game& game, SystemModule& system) {
        game.CreateObject("Quitter").AddComponent<Quitter>().application = &system.GetApplication();
    });
    ASSERT_TRUE(report) << "the window run did not finish";
    EXPECT_EQ(report->outcome, DesktopRun::Outcome::Finished) << report->message;
    EXPECT_EQ(report->exitCode, 4);
    EXPECT_EQ(report->frames, 3u);
}

// Picks, on its second frame, the first listed resolution of another size
// than the window's, as the settings' dropdown would.
class ResolutionPicker : public Behaviour {
public:
    SettingsManager* settings = nullptr;
    void OnFrame() override {
        if (GetGame().GetTime().FrameCount() != 2) return;
        const Display& display = System(GetGame()).GetDisplay();
        const std::vector<Resolution>& modes = display.SupportedResolutions();
        // SetResolution() gets an index into this list, so the position is passed and not the
        // size. From 1280 x 720 the mode 1280 x 1024 is picked, as its height differs; with no
        // other size listed nothing changes.
        for (size_t i = 0; i < modes.size(); ++i)
            if (modes[i].width != display.CurrentResolution().width ||
                modes[i].height != display.CurrentResolution().height) {
                settings->SetResolution(static_cast<int>(i));
                return;
            }
    }
};

TEST_F(DesktopWindowTest, TheSettingsResolutionResizesTheWindow) {
    DesktopOptions options;
    const std::string path = (folder / "resized.png").string();
    options.screenshot = ScreenshotOption{path, 0.4};
    options.seconds = 0.5;
    const std::optional<WindowReport> report = Run(options, [](Game& game, SystemModule&) {
        SceneObject& object = game.CreateObject("Settings");
        // The right side of an assignment is evaluated first, so the manager is added to the
        // object before the picker.
        object.AddComponent<ResolutionPicker>().settings = &object.AddComponent<SettingsManager>();
    });
    ASSERT_TRUE(report) << "the window run did not finish";
    ASSERT_EQ(report->outcome, DesktopRun::Outcome::Finished) << report->message;
    ASSERT_TRUE(report->displayModeReported);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << "no readable PNG at " << path;
    EXPECT_EQ(image.width, 1280u) << "the virtual display's one mode, 1280 x 1024";
    EXPECT_EQ(image.height, 1024u);
    // Only the header was read, and without png_image_finish_read() the memory taken by the begin
    // call has to be released here.
    png_image_free(&image);
}

TEST_F(DesktopWindowTest, AScreenshotAfterTheEndOfTheRunIsReported) {
    DesktopOptions options;
    options.screenshot = ScreenshotOption{(folder / "late.png").string(), 2.0};
    options.seconds = 0.2;
    const std::optional<WindowReport> report = Run(options);
    ASSERT_TRUE(report) << "the window run did not finish";
    EXPECT_EQ(report->outcome, DesktopRun::Outcome::Failed);
    EXPECT_EQ(report->exitCode, 1);
    EXPECT_NE(std::string(report->message).find("no screenshot"), std::string::npos) << report->message;
    EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
}

TEST(DesktopWithoutDisplay, SaysSoInOneLine) {
    // Calls the helper directly, as Run() would set a display. With the driver variable cleared
    // too, a choice such as a dummy driver made outside cannot let a window open.
    const std::optional<WindowReport> report = RunInOwnProcess([] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        testing::TestGame game;
        DesktopOptions options;
        options.seconds = 1.0;  // should a window open after all
        const DesktopRun run = RunDesktop(game, options);
        WindowReport out;
        out.outcome = run.outcome;
        out.frames = game.GetTime().FrameCount();
        std::strncpy(out.message, run.message.c_str(), sizeof out.message - 1);
        return out;
    });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->outcome, DesktopRun::Outcome::NoDisplay);
    EXPECT_GT(std::strlen(report->message), 0u);
    EXPECT_EQ(std::strchr(report->message, '\n'), nullptr);
    EXPECT_EQ(report->frames, 0u);
}

}  // namespace
}  // namespace lumivar::desktoptest
