/*
 * Holds the display settings and keeps them within accepted values. Most setters clamp or round
 * what they get, while SetResolution and SetSleepTimeout refuse bad input, return false and leave
 * the state as it was.
 */
#include "platform/system/display.h"

#include <algorithm>

namespace lumivar {

Display::Display() : supportedResolutions_ {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}} {}

Display::Display(const EnvironmentLookup& environment) : Display() {
    systemLanguage_ = DetectSystemLanguage(environment);
}

bool Display::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return false;
    int refreshRate = 0;
    // Finds the highest refresh rate listed for this size. A size outside the list is accepted
    // too: 800 x 600 leaves refreshRate at 0, so the current rate is kept.
    for (const Resolution& mode : supportedResolutions_)
        if (mode.width == width && mode.height == height) refreshRate = std::max(refreshRate, mode.refreshRate);
    currentResolution_ = {width, height, refreshRate > 0 ? refreshRate : currentResolution_.refreshRate};
    fullScreen_ = fullScreen;
    return true;
}

const std::array<std::string_view, Display::kQualityLevelCount>& Display::QualityNames() {
    static constexpr std::array<std::string_view, kQualityLevelCount> kNames {"Low", "Medium", "High"};
    return kNames;
}

// With three levels the range is 0 to 2, so 5 becomes 2 and -1 becomes 0.
void Display::SetQualityLevel(int level) { qualityLevel_ = std::clamp(level, 0, kQualityLevelCount - 1); }

void Display::SetVSyncCount(int count) { vSyncCount_ = std::clamp(count, 0, 4); }

void Display::SetAntiAliasing(int samples) {
    // Rounds down to 0, 2, 4 or 8 samples: 6 gives 4, and 1 gives 0.
    if (samples >= 8) antiAliasing_ = 8;
    else if (samples >= 4) antiAliasing_ = 4;
    else if (samples >= 2) antiAliasing_ = 2;
    else antiAliasing_ = 0;
}

// Zero and every negative value are stored as -1, so readers have one value to test for.
void Display::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1; }

bool Display::SetSleepTimeout(int timeout) {
    using lumivar::SleepTimeout;
    // The two named settings pass whatever their sign; any other timeout must be positive.
    const bool special = timeout == SleepTimeout::NeverSleep || timeout == SleepTimeout::SystemSetting;
    if (timeout <= 0 && !special) return false;
    sleepTimeout_ = timeout;
    return true;
}

void Display::SetCursorVisible(bool visible) {
    // Returns early so that the observer hears only real changes, not repeated calls with the same
    // value.
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    if (cursorObserver_) cursorObserver_(visible);
}

}  // namespace lumivar
