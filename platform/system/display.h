#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/system/environment.h"
#include "platform/system/system_language.h"

namespace lumivar {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz

    bool operator==(const Resolution&) const = default;
};

// The values of Display::SleepTimeout() that are not a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The model of the screen and the system around the game. The game's code
// sets it; a window backend, when there is one, reads it and applies it, and
// fills in what the real display supports.
class Display {
public:
    static constexpr int kQualityLevelCount = 3;

    // English as system language.
    Display();
    // System language from the locale in `environment`.
    explicit Display(const EnvironmentLookup& environment);

    // Supported modes, in the backend's order; until a backend reports the
    // real ones, 1280x720, 1600x900 and 1920x1080 at 60 Hz.
    const std::vector<Resolution>& SupportedResolutions() const { return supportedResolutions_; }
    void SetSupportedResolutions(std::vector<Resolution> resolutions) {
        supportedResolutions_ = std::move(resolutions);
    }

    const Resolution& CurrentResolution() const { return currentResolution_; }
    // Takes the highest refresh rate of a supported mode of that size, or
    // keeps the current one. False (nothing changes) for a size below 1x1.
    bool SetResolution(int width, int height, bool fullScreen);

    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    // "Low", "Medium", "High"; the level is their index.
    static const std::array<std::string_view, kQualityLevelCount>& QualityNames();
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level);  // clamped to 0..2

    // Frames to wait for each vertical blank, 0 (off) to 4.
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count);  // clamped to 0..4

    // Multisample count: 0 (off), 2, 4 or 8; other values round down to one of those.
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);

    // Frames per second to aim for; -1 is the platform's default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);  // 0 and below mean -1

    // Seconds without input before the screen may sleep, or a lumivar::SleepTimeout value.
    int SleepTimeout() const { return sleepTimeout_; }
    // False (nothing changes) for 0 or a negative value that is not a SleepTimeout value.
    bool SetSleepTimeout(int timeout);

    bool CursorVisible() const { return cursorVisible_; }
    // Tells the observer (the trace) when the cursor is shown or hidden;
    // setting the state it already has changes nothing.
    void SetCursorVisible(bool visible);
    using CursorObserver = std::function<void(bool visible)>;
    void SetCursorObserver(CursorObserver observer) { cursorObserver_ = std::move(observer); }

    lumivar::SystemLanguage SystemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(lumivar::SystemLanguage language) { systemLanguage_ = language; }

private:
    std::vector<Resolution> supportedResolutions_;          // what the display offers
    Resolution currentResolution_ {1280, 720, 60};          // what the game runs at
    bool fullScreen_ = false;                               // windowed until set
    int qualityLevel_ = kQualityLevelCount - 1;             // High
    int vSyncCount_ = 1;                                    // wait for every vertical blank
    int antiAliasing_ = 0;                                  // off
    int targetFrameRate_ = -1;                              // the platform's default
    int sleepTimeout_ = lumivar::SleepTimeout::SystemSetting;  // as the system says
    bool cursorVisible_ = true;                             // shown
    CursorObserver cursorObserver_;                         // may be empty
    lumivar::SystemLanguage systemLanguage_ = lumivar::SystemLanguage::English;  // from the locale
};

}  // namespace lumivar
