#include "app/desktop/window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/audio.h"
#include "app/desktop/taps.h"
#include "app/icon.h"
#include "app/stop_signal.h"
#include "platform/core/game.h"
#include "platform/input/input_system.h"
#include "app/scene_dumps.h"
#include "app/screenshot.h"
#include "platform/system/system_module.h"
#include "platform/ui/ui_system.h"

namespace lumivar {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kDefaultFramesPerSecond = 60;  // when neither the game nor the display says
constexpr int kWindowIconSize = 64;          // window managers scale it to what they show

// The display's modes, smallest first and each size and rate once, as a
// settings screen lists them.
std::vector<Resolution> DisplayModes() {
    std::vector<Resolution> modes;
    // A failed count is negative, which skips the loop and returns an empty list; Open then leaves
    // the display model's own list as it is.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        // A rate of 0 means the display does not state one, so it is listed as 60. This comes
        // before the search for duplicates, so one size reported at both 0 and 60 gives a single
        // entry.
        const Resolution resolution{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
        if (std::find(modes.begin(), modes.end(), resolution) == modes.end()) modes.push_back(resolution);
    }
    // Width decides first, then height, then rate: 1280 x 720 at 60 comes before 1280 x 720 at
    // 144, and both before 1920 x 1080 at 60.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    return modes;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(Game& game, const DesktopOptions& options, Display* display,
                                                   std::string& error) {
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    // Touches come as touches; SDL's mouse copies of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window shows a surface the game drew: the system's own framebuffer
    // (shared memory on X11) does that, without SDL probing for a GL driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->videoStarted_ = true;
    // Without game controllers the keyboard, mouse and touch still play.
    window->gamepadsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!window->gamepadsStarted_) game.Log().Write(std::string("window: no game controllers (") + SDL_GetError() + ")");
    // SDL falls back to a video driver with no screen behind it when there is
    // no display; a window there would be invisible. Unless asked for by name,
    // that counts as no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        (requested == nullptr || driver != requested)) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead nowhere)";
        return nullptr;
    }
    window->display_ = display;
    window->screenshot_ = options.screenshot;

    const int width = display != nullptr ? display->CurrentResolution().width : kDefaultWidth;
    const int height = display != nullptr ? display->CurrentResolution().height : kDefaultHeight;
    const bool fullScreen = display != nullptr && display->FullScreen();
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    if (window->window_ == nullptr) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The taskbar and the window switcher show the game's own icon (SDL keeps a copy).
    IconPicture icon = DrawIcon(kWindowIconSize);
    if (SDL_Surface* surface = IconSurface(icon)) {
        SDL_SetWindowIcon(window->window_, surface);
        SDL_FreeSurface(surface);
    }

    // Every pixel is drawn by the game on its own surface; the window only
    // shows it, which SDL's software renderer does with one copy and no
    // graphics driver loaded (a GL driver alone, such as Mesa's, keeps more
    // memory resident than the whole game). The loop paces itself instead of
    // waiting on vertical sync.
    const bool vsync = display == nullptr || display->VSyncCount() > 0;
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    if (window->renderer_ == nullptr) {
        error = std::string("the window cannot be drawn on (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->appliedResolution_ = Resolution{width, height, 60};
    window->appliedFullScreen_ = fullScreen;
    window->appliedVSync_ = vsync ? 1 : 0;

    window->debugDraw_ = options.debugDraw;
    if (InputSystem* input = game.FindModule<InputSystem>())
        window->input_ = std::make_unique<DesktopInputFeeder>(*input);
    else
        game.Log().Write("window: the game has no input system; keys and the pointer are ignored");

    if (display != nullptr) {
        std::vector<Resolution> modes = DisplayModes();
        if (!modes.empty()) display->SetSupportedResolutions(std::move(modes));
    }
    return window;
}

DesktopWindow::~DesktopWindow() {
    frame_.reset();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    input_.reset();    // its open controllers go before the subsystem that made them
    if (gamepadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Asks the renderer each time, so the answer follows a resize by the player. If SDL cannot tell,
// the size stays 0 by 0.
Vec2 DesktopWindow::DrawingSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return Vec2(static_cast<float>(width), static_cast<float>(height));
}

bool DesktopWindow::PumpEvents() {
    const Vec2 size = DrawingSize();
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
            debugDraw_ = !debugDraw_;
            if (frame_ != nullptr) frame_->Renderer().SetDebugDraw(debugDraw_);
        }
        if (input_ != nullptr) input_->Handle(event, size);
    }
    return open;
}

// Compares the model with what was last applied, not with the window itself, so a size the player
// dragged stays until the model's resolution changes.
void DesktopWindow::FollowDisplay() {
    if (display_ == nullptr) return;
    const bool fullScreen = display_->FullScreen();
    if (fullScreen != appliedFullScreen_) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        appliedFullScreen_ = fullScreen;
    }
    const Resolution& resolution = display_->CurrentResolution();
    if (resolution.width != appliedResolution_.width || resolution.height != appliedResolution_.height) {
        SDL_SetWindowSize(window_, resolution.width, resolution.height);
        appliedResolution_ = resolution;
    }
    const int vsync = display_->VSyncCount() > 0 ? 1 : 0;
    if (vsync != appliedVSync_) {
        SDL_RenderSetVSync(renderer_, vsync);
        appliedVSync_ = vsync;
    }
    if (display_->CursorVisible() != appliedCursor_) {
        appliedCursor_ = display_->CursorVisible();
        SDL_ShowCursor(appliedCursor_ ? SDL_ENABLE : SDL_DISABLE);
    }
    // SDL has one switch: a screen that never sleeps, or the system's own
    // timeout (which a number of seconds cannot shorten).
    if (display_->SleepTimeout() != appliedSleep_) {
        appliedSleep_ = display_->SleepTimeout();
        if (appliedSleep_ == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}

// The result is above zero on every path, which RunDesktop relies on when it divides by it.
int DesktopWindow::PaceFramesPerSecond() const {
    if (display_ != nullptr && display_->TargetFrameRate() > 0) return display_->TargetFrameRate();
    // Vertical sync, where it works, waits anyway; where it does not (a
    // virtual display), this keeps the loop from spinning.
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return kDefaultFramesPerSecond;
}

bool DesktopWindow::FitFrame(Game& game, int width, int height) {
    if (frame_ != nullptr && frame_->Width() == width && frame_->Height() == height) return true;
    frame_.reset();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    std::string error;
    if (texture_ != nullptr) frame_ = OffscreenTarget::Create(width, height, game.Log(), error);
    else error = SDL_GetError();
    if (frame_ == nullptr) {
        game.Log().Write("window: cannot draw a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                         " (" + error + ")");
        return false;
    }
    frame_->Renderer().SetDebugDraw(debugDraw_);
    return true;
}

void DesktopWindow::Present(Game& game) {
    const Vec2 size = DrawingSize();
    if (!FitFrame(game, static_cast<int>(size.x), static_cast<int>(size.y))) return;
    frame_->Draw(game);
    if (screenshot_ && !screenshotDone_ && game.GetTime().RealTime() + 1e-9 >= screenshot_->time) TakeScreenshot();
    const SDL_Surface& surface = frame_->Surface();
    SDL_UpdateTexture(texture_, nullptr, surface.pixels, surface.pitch);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void DesktopWindow::TakeScreenshot() {
    screenshotDone_ = true;
    frame_->WritePng(screenshot_->file, screenshotError_);
}

DesktopRun RunDesktop(Game& game, const DesktopOptions& options) {
    DesktopRun run;
    std::string error;
    SystemModule* system = game.FindModule<SystemModule>();
    std::unique_ptr<DesktopWindow> opened =
        DesktopWindow::Open(game, options, system != nullptr ? &system->GetDisplay() : nullptr, error);
    if (opened == nullptr) {
        run.outcome = DesktopRun::Outcome::NoDisplay;
        run.message = error;
        return run;
    }
    if (game.FindModule<DesktopAudio>() == nullptr) game.AddModule(std::make_unique<DesktopAudio>(game));
    if (UiSystem* ui = game.FindModule<UiSystem>())
        ui->SetTapHandler([&game](Vec2 screen) { TapWorldAt(game, screen); });
    DesktopWindow& window = game.AddModule(std::move(opened));

    DumpSchedule dumps(options.dumps);
    std::string dumpError;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (window.PumpEvents() && !StopRequested()) {
        window.FollowDisplay();
        const Vec2 size = window.DrawingSize();
        FitViewToTarget(game, static_cast<int>(size.x), static_cast<int>(size.y));

        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - last) / frequency;
        last = now;
        game.RunFrame(std::min(measured, options.maxFrameSeconds));

        if (window.ScreenshotDone() && !window.ScreenshotError().empty()) {
            run.outcome = DesktopRun::Outcome::Failed;
            run.exitCode = 1;
            run.message = window.ScreenshotError();
            return run;
        }
        if (!dumps.WriteDue(game, dumpError)) {
            run.outcome = DesktopRun::Outcome::Failed;
            run.exitCode = 1;
            run.message = dumpError;
            return run;
        }
        if (system != nullptr && system->GetApplication().QuitRequested()) {
            run.exitCode = system->GetApplication().ExitCode();
            break;
        }
        if (options.seconds && game.GetTime().RealTime() + 1e-9 >= *options.seconds) break;

        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double rest = 1.0 / window.PaceFramesPerSecond() - spent;
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }

    if (options.screenshot && !window.ScreenshotDone()) {
        run.outcome = DesktopRun::Outcome::Failed;
        run.exitCode = 1;
        run.message = "no screenshot written: the run ended at " + std::to_string(game.GetTime().RealTime()) +
                      " s, before " + std::to_string(options.screenshot->time) + " s";
    } else if (!dumps.AllWritten(game, dumpError)) {
        run.outcome = DesktopRun::Outcome::Failed;
        run.exitCode = 1;
        run.message = dumpError;
    }
    return run;
}

}  // namespace lumivar
