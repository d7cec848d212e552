#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop/input.h"
#include "app/command_line.h"
#include "app/desktop/offscreen.h"
#include "platform/core/engine_module.h"
#include "platform/system/display.h"

namespace lumivar {

class Game;

struct DesktopOptions {
    std::optional<ScreenshotOption> screenshot;  // --screenshot FILE@T
    std::vector<TimedFileOption> dumps;          // --dump FILE@T, any number
    std::optional<double> seconds;               // --seconds T: stop after T s of unscaled time; absent: until closed
    double maxFrameSeconds = 0.1;                // a longer frame (a stall, a breakpoint) counts as this long
    std::string title = "Lumivar";
    bool debugDraw = false;                      // --debug-draw: the debug overlay from the start (F3 toggles it)
};

struct DesktopRun {
    enum class Outcome {
        Finished,   // the window was closed, the game quit or the time ran out
        NoDisplay,  // no window could be opened: run headless instead
        Failed,     // the run stopped on an error (a screenshot or dump could not be written)
    };
    Outcome outcome = Outcome::Finished;
    int exitCode = 0;     // the game's quit code, or 1 when Failed
    std::string message;  // one line for NoDisplay and Failed
};

// Opens the window and plays the game on measured time until the window is
// closed, the game quits, or `seconds` have run. The game's modules (system,
// input, UI, physics, audio model) are expected in place and a scene loaded;
// this adds the window's presenter and the SDL sound backend as modules, and
// aims presses that miss the interface at the world's colliders. The window follows the system module's display
// model (size, full screen, vertical sync, frame rate, cursor) and reports
// the real display's modes to it; the loop ends on the application's quit
// request with its code. The window stays open until the game is destroyed.
DesktopRun RunDesktop(Game& game, const DesktopOptions& options);

// The window as a frame-loop module: draws each frame in phase 7 on an
// offscreen surface of the window's size, takes the screenshot when its time
// has come, then shows the surface. F3 turns the debug overlay on and off.
class DesktopWindow : public EngineModule {
public:
    // nullptr with `error` when there is no display to open a window on.
    // `display` (may be null: 1280 x 720, windowed, vertical sync) is
    // followed from then on.
    static std::unique_ptr<DesktopWindow> Open(Game& game, const DesktopOptions& options, Display* display,
                                               std::string& error);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow() override;

    // Handles the events that arrived; false once the window has been closed.
    bool PumpEvents();
    // Applies the display model's changes (size, full screen, vsync, cursor,
    // whether the screen may sleep).
    void FollowDisplay();
    // Frames per second to pace to: the game's target rate, else the display's.
    int PaceFramesPerSecond() const;

    void Present(Game& game) override;

    Vec2 DrawingSize() const;
    // Set once the screenshot was written, or could not be.
    bool ScreenshotDone() const { return screenshotDone_; }
    const std::string& ScreenshotError() const { return screenshotError_; }

private:
    DesktopWindow() = default;
    void TakeScreenshot();

    Display* display_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The frame is drawn on `frame_` and copied into `texture_` to be shown.
    bool FitFrame(Game& game, int width, int height);

    std::unique_ptr<OffscreenTarget> frame_;
    SDL_Texture* texture_ = nullptr;
    bool debugDraw_ = false;
    std::unique_ptr<DesktopInputFeeder> input_;
    std::optional<ScreenshotOption> screenshot_;
    bool screenshotDone_ = false;
    std::string screenshotError_;
    bool videoStarted_ = false;
    bool gamepadsStarted_ = false;

    // What was last applied from the display model.
    Resolution appliedResolution_;
    bool appliedFullScreen_ = false;
    int appliedVSync_ = -1;
    bool appliedCursor_ = true;
    int appliedSleep_ = 0;  // no SleepTimeout value: the first FollowDisplay applies it
};

}  // namespace lumivar
