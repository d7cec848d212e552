#pragma once

#include <vector>

#include "platform/core/game.h"
#include "platform/system/display.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace lumivar {

// The settings screen: screen resolution and full screen (applied at once,
// not stored), the quality step, the master volume and post-processing
// (stored in "Quality", "Volume" and "PostProcessing" and applied again each
// time the behaviour starts). It sits on an object that is active when the
// scene starts, so the stored settings apply before the screen is ever
// opened. Without its controls (a level's copy) it only applies the stored
// settings: the volume and quality outlive scene loads, but each scene's
// camera needs its post-processing switch set again.
class SettingsManager : public Behaviour {
public:
    Ref<Dropdown> resolutionDropdown;  // scene-set; the display's resolutions; may be empty
    Ref<Dropdown> qualityDropdown;     // scene-set; low, medium, high = the quality level; may be empty
    Ref<Slider> volumeSlider;          // scene-set; 0 to 1; may be empty
    Ref<Toggle> postProcessingToggle;  // scene-set; may be empty
    Ref<Toggle> fullScreenToggle;      // scene-set; shows the display's state when the screen starts; may be empty

    static void Describe(TypeInfo<SettingsManager>& t);

    // Lists the display's resolutions in the resolution dropdown ("1920 x
    // 1080"), selects the current one without notifying (the last match;
    // entry 0 when none matches, leaving the screen as it is), sets the full
    // screen toggle to the display's state (it outlives a return to the
    // menu), then SetSavedSettings().
    void OnFirstFrame() override;

    // The controls call these when their value changes.
    void SetVolume(float volume);           // the listener volume; writes "Volume"
    void SetQuality(int qualityIndex);      // the quality level; writes "Quality"
    void SetFullScreen(bool isFullScreen);  // not stored
    void SetPostProcessing(bool isPostProcessing);  // the main camera's switch; writes "PostProcessing" 1 or 0
    // Entry resolutionIndex of the listed resolutions, keeping full screen;
    // not stored. An index outside the list changes nothing.
    void SetResolution(int resolutionIndex);

    // Applies the stored keys, moving the controls without notifying. An
    // absent key is written with its default (Volume 1, Quality 2,
    // PostProcessing 1) and nothing is applied for it: a first start keeps
    // the engine's own defaults.
    void SetSavedSettings();

private:
    void ListResolutions();
    void ApplyPostProcessing(bool on);

    std::vector<Resolution> resolutions;  // the display's supported resolutions, read before the first frame
};

}  // namespace lumivar
