#include "shell/settings_manager.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "platform/system/system_module.h"
#include "shell/save_keys.h"

namespace lumivar {

namespace {

constexpr float kDefaultVolume = 1.0f;
// Levels count from 0, so the last index is the count minus one.
constexpr int kDefaultQuality = Display::kQualityLevelCount - 1;
constexpr int kDefaultPostProcessing = 1;

// Throws rather than returning null, so callers can use the result directly.
AudioSystem& Audio(Game& game) {
    AudioSystem* audio = game.FindModule<AudioSystem>();
    if (audio == nullptr) throw MissingReference("the game has no audio system");
    return *audio;
}

}  // namespace

void SettingsManager::Describe(TypeInfo<SettingsManager>& t) {
    t.Field("resolutionDropdown", &SettingsManager::resolutionDropdown);
    t.Field("qualityDropdown", &SettingsManager::qualityDropdown);
    t.Field("volumeSlider", &SettingsManager::volumeSlider);
    t.Field("postProcessingToggle", &SettingsManager::postProcessingToggle);
    t.Field("fullScreenToggle", &SettingsManager::fullScreenToggle);
    t.Operation("SetVolume", &SettingsManager::SetVolume);
    t.Operation("SetQuality", &SettingsManager::SetQuality);
    t.Operation("SetFullScreen", &SettingsManager::SetFullScreen);
    t.Operation("SetPostProcessing", &SettingsManager::SetPostProcessing);
    t.Operation("SetResolution", &SettingsManager::SetResolution);
    t.Operation("SetSavedSettings", &SettingsManager::SetSavedSettings);
}

void SettingsManager::OnFirstFrame() {
    ListResolutions();
    if (Toggle* toggle = fullScreenToggle.Get()) toggle->SetIsOnWithoutNotify(System(GetGame()).GetDisplay().FullScreen());
    SetSavedSettings();
}

void SettingsManager::ListResolutions() {
    const Display& display = System(GetGame()).GetDisplay();
    resolutions = display.SupportedResolutions();
    // The list is filled before this return, so SetResolution can check an index even without a
    // dropdown.
    if (!resolutionDropdown) return;

    std::vector<std::string> options;
    options.reserve(resolutions.size());
    int current = 0;
    for (size_t i = 0; i < resolutions.size(); ++i) {
        const Resolution& resolution = resolutions[i];
        // One option per resolution in the same order, so option 3 is resolutions[3] and the
        // dropdown's value serves as the index for SetResolution.
        options.push_back(std::to_string(resolution.width) + " x " + std::to_string(resolution.height));
        // Sizes only: the same size at another refresh rate matches too, and the last match wins.
        if (resolution.width == display.CurrentResolution().width &&
            resolution.height == display.CurrentResolution().height)
            current = static_cast<int>(i);
    }
    resolutionDropdown->ClearOptions();
    resolutionDropdown->AddOptions(options);
    // A notifying change could reach SetResolution and switch the screen merely because the list
    // was filled.
    resolutionDropdown->SetValueWithoutNotify(current);
    resolutionDropdown->RefreshShownValue();
}

// The value is applied and stored as given; no range is enforced here.
void SettingsManager::SetVolume(float volume) {
    Audio(GetGame()).SetListenerVolume(volume);
    System(GetGame()).Preferences().SetFloat(save_keys::kVolume, volume);
}

void SettingsManager::SetQuality(int qualityIndex) {
    SystemModule& system = System(GetGame());
    system.GetDisplay().SetQualityLevel(qualityIndex);
    system.Preferences().SetInt(save_keys::kQuality, qualityIndex);
}

void SettingsManager::SetFullScreen(bool isFullScreen) { System(GetGame()).GetDisplay().SetFullScreen(isFullScreen); }

void SettingsManager::SetPostProcessing(bool isPostProcessing) {
    // With no main camera this only logs, and the choice is still stored below.
    ApplyPostProcessing(isPostProcessing);
    System(GetGame()).Preferences().SetInt(save_keys::kPostProcessing, isPostProcessing ? 1 : 0);
}

void SettingsManager::SetResolution(int resolutionIndex) {
    // Before the first frame the list is empty, so every index is refused here.
    if (resolutionIndex < 0 || static_cast<size_t>(resolutionIndex) >= resolutions.size()) {
        GetGame().Log().Write("SetResolution: no resolution " + std::to_string(resolutionIndex) + " among " +
                              std::to_string(resolutions.size()));
        return;
    }
    Display& display = System(GetGame()).GetDisplay();
    const Resolution& chosen = resolutions[static_cast<size_t>(resolutionIndex)];
    display.SetResolution(chosen.width, chosen.height, display.FullScreen());
}

void SettingsManager::SetSavedSettings() {
    Game& game = GetGame();
    SystemModule& system = System(game);
    PreferenceStore& preferences = system.Preferences();

    // HasKey tells a missing key from a stored 0: a player who muted the game stays muted, while a
    // first start gets the default written.
    if (preferences.HasKey(save_keys::kVolume)) {
        const float volume = preferences.GetFloat(save_keys::kVolume, kDefaultVolume);
        Audio(game).SetListenerVolume(volume);
        // Moved without notifying, so loading a value does not run the setter and write the same
        // key again.
        if (volumeSlider) volumeSlider->SetValueWithoutNotify(volume);
    } else {
        preferences.SetFloat(save_keys::kVolume, kDefaultVolume);
    }

    if (preferences.HasKey(save_keys::kQuality)) {
        const int quality = preferences.GetInt(save_keys::kQuality);
        system.GetDisplay().SetQualityLevel(quality);
        if (qualityDropdown) qualityDropdown->SetValueWithoutNotify(quality);
    } else {
        preferences.SetInt(save_keys::kQuality, kDefaultQuality);
    }

    // This return ends the whole method, so a setting added after this block would be skipped on a
    // first start.
    if (!preferences.HasKey(save_keys::kPostProcessing)) {
        preferences.SetInt(save_keys::kPostProcessing, kDefaultPostProcessing);
        return;
    }
    // SetPostProcessing writes 1 or 0, but any nonzero number counts as on.
    const bool on = preferences.GetInt(save_keys::kPostProcessing) != 0;
    ApplyPostProcessing(on);
    if (postProcessingToggle) postProcessingToggle->SetIsOnWithoutNotify(on);
}

// Shared by the setter and the stored-settings path; it writes no key, so applying a stored value
// leaves the store untouched.
void SettingsManager::ApplyPostProcessing(bool on) {
    Camera* camera = MainCamera(GetGame());
    if (camera == nullptr) {
        GetGame().Log().Write("SetPostProcessing: no main camera to switch");
        return;
    }
    camera->postProcessing = on;
}

}  // namespace lumivar
