#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/graphical_settings.h"
#include "shell/graphics_dropdown.h"
#include "shell/save_keys.h"
#include "shell/settings_manager.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

// The settings screen with its five controls, each bound to the manager as
// the menu binds them, and the main camera it switches.
struct SettingsRig {
    SettingsManager* manager = nullptr;
    Dropdown* resolution = nullptr;
    Dropdown* quality = nullptr;
    Slider* volume = nullptr;
    Toggle* postProcessing = nullptr;
    Toggle* fullScreen = nullptr;
    Camera* camera = nullptr;
    // Set-up has to move the controls without notifying, so this is expected to be 0 after Build.
    int notifications = 0;  // value changes any control reported

    // Built and started: the manager's set-up runs before its first frame.
    void Build(Game& game, bool withControls = true) {
        SceneObject& view = game.CreateObject("Main Camera");
        view.SetTag("MainCamera");
        camera = &view.AddComponent<Camera>();
        view.AddComponent<AudioListener>();

        game.BeginBatch();
        SceneObject& screen = game.CreateObject("Settings");
        manager = &screen.AddComponent<SettingsManager>();
        if (withControls) {
            resolution = &game.CreateObject("Resolution", &screen).AddComponent<Dropdown>();
            quality = &game.CreateObject("Quality", &screen).AddComponent<Dropdown>();
            quality->AddOptions({"Low", "Medium", "High"});
            volume = &game.CreateObject("Volume", &screen).AddComponent<Slider>();
            postProcessing = &game.CreateObject("PostProcessing", &screen).AddComponent<Toggle>();
            postProcessing->SetIsOnWithoutNotify(false);
            manager->resolutionDropdown = resolution->SelfRef<Dropdown>();
            manager->qualityDropdown = quality->SelfRef<Dropdown>();
            manager->volumeSlider = volume->SelfRef<Slider>();
            manager->postProcessingToggle = postProcessing->SelfRef<Toggle>();
            fullScreen = &game.CreateObject("FullScreen", &screen).AddComponent<Toggle>();
            fullScreen->SetIsOnWithoutNotify(false);
            manager->fullScreenToggle = fullScreen->SelfRef<Toggle>();
            fullScreen->AddValueChangedListener(*manager, [this](bool) { ++notifications; });
            resolution->AddValueChangedListener(*manager, [this](int) { ++notifications; });
            quality->AddValueChangedListener(*manager, [this](int) { ++notifications; });
            volume->AddValueChangedListener(*manager, [this](float) { ++notifications; });
            postProcessing->AddValueChangedListener(*manager, [this](bool) { ++notifications; });
        }
        game.FinishBatch();
        RunFrames(game, 1);
    }
};

AudioSystem& Audio(GameRig& game) { return *game.FindModule<AudioSystem>(); }

TEST(SettingsManager, AFirstStartWritesTheThreeDefaultsAndAppliesNone) {
    GameRig game;
    // Both values differ from the defaults about to be written, 1.0 for volume and 2 for quality,
    // so applying either default would show up below.
    Audio(game).SetListenerVolume(0.3f);
    game.System().GetDisplay().SetQualityLevel(0);
    SettingsRig rig;
    rig.Build(game);

    // The keys are written although nothing is applied, so the next start finds them and takes the
    // path of the test below.
    EXPECT_EQ(game.Prefs().GetFloat(save_keys::kVolume), 1.0f);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kQuality), 2);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kPostProcessing), 1);
    EXPECT_EQ(Audio(game).ListenerVolume(), 0.3f) << "the engine's defaults stay in force";
    EXPECT_EQ(game.System().GetDisplay().QualityLevel(), 0);
    EXPECT_FALSE(rig.camera->postProcessing);
    EXPECT_FALSE(rig.postProcessing->IsOn());
}

TEST(SettingsManager, LaterStartsApplyTheStoredKeysAndMoveTheControlsSilently) {
    struct Case {
        float volume;
        int quality;
        int postProcessing;
        int shownQuality;  // a stored step beyond the list shows the last
    };
    // The second row holds a volume of 0, which must be applied as a stored value and not taken
    // for a missing key. In the third, quality 7 is cut to 2, the last of three steps, while the
    // key keeps its 7, and post-processing 5 counts as on because it is not 0.
    const Case cases[] = {{0.4f, 1, 0, 1}, {0.0f, 0, 1, 0}, {1.0f, 7, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        GameRig game;
        // Stored before Build, because the manager looks at the keys during its set-up.
        game.Prefs().SetFloat(save_keys::kVolume, c.volume);
        game.Prefs().SetInt(save_keys::kQuality, c.quality);
        game.Prefs().SetInt(save_keys::kPostProcessing, c.postProcessing);
        SettingsRig rig;
        rig.Build(game);

        EXPECT_EQ(Audio(game).ListenerVolume(), c.volume);
        EXPECT_EQ(rig.volume->Value(), c.volume);
        EXPECT_EQ(game.System().GetDisplay().QualityLevel(), c.shownQuality);
        EXPECT_EQ(rig.quality->Value(), c.shownQuality);
        EXPECT_EQ(rig.camera->postProcessing, c.postProcessing != 0);
        EXPECT_EQ(rig.postProcessing->IsOn(), c.postProcessing != 0);
        EXPECT_EQ(rig.notifications, 0) << "no control reported a change of its own";
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kQuality), c.quality) << "not rewritten";
    }
}

TEST(SettingsManager, WithoutControlsTheStoredSettingsStillApply) {
    GameRig game;
    game.Prefs().SetFloat(save_keys::kVolume, 0.25f);
    game.Prefs().SetInt(save_keys::kPostProcessing, 1);
    SettingsRig rig;
    // The manager's four control references stay empty here, so its set-up has to pass over each
    // of them and still reach the listener and the camera.
    rig.Build(game, false);
    EXPECT_EQ(Audio(game).ListenerVolume(), 0.25f);
    EXPECT_TRUE(rig.camera->postProcessing);
}

TEST(SettingsManager, TheResolutionListNamesEachModeAndSelectsTheLastMatchOfTheCurrentSize) {
    struct Case {
        const char* name;
        std::vector<Resolution> modes;
        Resolution current;
        std::vector<std::string> options;
        int selected;
    };
    // A match compares width and height only. In the second row entries 0 and 1 are both 1280 x
    // 720, so the later one, 1, is selected although the rates differ. In the third no entry is
    // 1366 x 768, so the list shows entry 0 while the display keeps its own size.
    const Case cases[] = {
        {"one match", {{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}}, {1280, 720, 60},
         {"800 x 600", "1280 x 720", "1920 x 1080"}, 1},
        {"the last of two refresh rates", {{1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}}, {1280, 720, 60},
         {"1280 x 720", "1280 x 720", "1920 x 1080"}, 1},
        {"no match: entry 0", {{800, 600, 60}, {1920, 1080, 60}}, {1366, 768, 60}, {"800 x 600", "1920 x 1080"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig game;
        Display& display = game.System().GetDisplay();
        display.SetSupportedResolutions(c.modes);
        // The size may be one that the list does not contain, which the last row depends on.
        display.SetResolution(c.current.width, c.current.height, false);
        SettingsRig rig;
        rig.Build(game);
        EXPECT_EQ(rig.resolution->Options(), c.options);
        EXPECT_EQ(rig.resolution->Value(), c.selected);
        EXPECT_EQ(display.CurrentResolution().width, c.current.width) << "listing changes no resolution";
        EXPECT_EQ(rig.notifications, 0);
    }
}

TEST(SettingsManager, SetResolutionKeepsFullScreenAndIgnoresAnIndexOutsideTheList) {
    GameRig game;
    Display& display = game.System().GetDisplay();
    display.SetSupportedResolutions({{800, 600, 60}, {1920, 1080, 60}});
    // Set before the manager is used, so the check after SetResolution shows that the mode in
    // force was kept.
    display.SetFullScreen(true);
    SettingsRig rig;
    rig.Build(game);

    rig.manager->SetResolution(0);
    EXPECT_EQ(display.CurrentResolution(), (Resolution{800, 600, 60}));
    EXPECT_TRUE(display.FullScreen());

    // The list has two entries, so 2 is the first index past its end; -1 lies below it and 1000
    // far beyond. Each must leave the 800 x 600 chosen above in place.
    for (const int outside : {2, -1, 1000}) {
        rig.manager->SetResolution(outside);
        EXPECT_EQ(display.CurrentResolution(), (Resolution{800, 600, 60})) << outside;
    }
    EXPECT_FALSE(game.Prefs().HasKey("Resolution")) << "not stored";
}

// Full screen is not stored, but the display keeps it through a return to
// the menu: the toggle shows what the screen is, silently.
TEST(SettingsManager, TheFullScreenToggleShowsTheDisplaysStateWhenTheScreenStarts) {
    for (const bool full : {false, true}) {
        GameRig game;
        game.System().GetDisplay().SetFullScreen(full);
        SettingsRig rig;
        rig.Build(game);
        EXPECT_EQ(rig.fullScreen->IsOn(), full);
        EXPECT_EQ(rig.notifications, 0);
    }
}

TEST(SettingsManager, EachControlAppliesItsSettingAndStoresWhatIsStored) {
    GameRig game;
    SettingsRig rig;
    rig.Build(game);

    // Calls the manager directly, as the controls' bindings would, so these checks cover applying
    // and storing but not the controls themselves.
    rig.manager->SetVolume(0.6f);
    EXPECT_EQ(Audio(game).ListenerVolume(), 0.6f);
    EXPECT_EQ(game.Prefs().GetFloat(save_keys::kVolume), 0.6f);

    rig.manager->SetQuality(0);
    EXPECT_EQ(game.System().GetDisplay().QualityLevel(), 0);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kQuality), 0);

    // Off comes first because the first start stored 1: the key goes from 1 to 0 and back to 1, so
    // each pass has a change to show.
    for (const bool on : {false, true}) {
        rig.manager->SetPostProcessing(on);
        EXPECT_EQ(rig.camera->postProcessing, on);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kPostProcessing), on ? 1 : 0);
    }

    // Taken just before the call, so the comparison shows whether SetFullScreen added a key.
    const std::vector<std::string> keysBefore = game.Prefs().Keys();
    rig.manager->SetFullScreen(true);
    EXPECT_TRUE(game.System().GetDisplay().FullScreen());
    EXPECT_EQ(game.Prefs().Keys(), keysBefore) << "full screen is not stored";
}

TEST(GraphicsDropdown, NamesTheQualityStepsInTheStoredLanguageFromTheNextFrame) {
    struct Case {
        int language;
        std::vector<std::string> names;
    };
    // Languages 0 to 8 have names of their own, two of them the same. A number outside that range,
    // here 9 and -1, gets the names of language 0.
    const Case cases[] = {
        {0, {"Low", "Medium", "High"}},           {1, {"Низкое", "Среднее", "Высокое"}},
        {2, {"Baixa", "Média", "Alta"}},          {3, {"Niedrig", "Mittel", "Hoch"}},
        {4, {"Bassa", "Media", "Alta"}},          {5, {"Faible", "Moyenne", "Haute"}},
        {6, {"Baja", "Medio", "Alta"}},           {7, {"低", "中", "高"}},
        {8, {"低", "中", "高"}},                  {9, {"Low", "Medium", "High"}},
        {-1, {"Low", "Medium", "High"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameRig game;
        game.BeginBatch();
        SceneObject& object = game.CreateObject("Quality");
        Dropdown& dropdown = object.AddComponent<Dropdown>();
        dropdown.AddOptions({"Low", "Medium", "High"});
        // Selects the middle step, so the label must show the second name and not just the first
        // one.
        dropdown.SetValueWithoutNotify(1);
        GraphicsDropdown& names = object.AddComponent<GraphicsDropdown>();
        TextLabel& label = game.CreateObject("Label", &object).AddComponent<TextLabel>();
        names.labelText = label.SelfRef<TextLabel>();
        game.FinishBatch();
        RunFrames(game, 1);

        // Written after the component has already run a frame, so reading the language once at the
        // start would not be enough: the names must follow the key while the screen is open.
        game.Prefs().SetInt(save_keys::kLanguageChoice, c.language);
        RunFrames(game, 1);
        EXPECT_EQ(dropdown.Options(), c.names);
        EXPECT_EQ(label.Text(), c.names[1]);
    }
}

TEST(GraphicsDropdown, ADropdownWithFewerOptionsHasOnlyThoseRenamed) {
    for (const int count : {0, 2}) {
        SCOPED_TRACE(count);
        GameRig game;
        game.Prefs().SetInt(save_keys::kLanguageChoice, 3);
        game.BeginBatch();
        SceneObject& object = game.CreateObject("Quality");
        Dropdown& dropdown = object.AddComponent<Dropdown>();
        // With a count of 0 the dropdown stays empty. With 2 the third name has no option to go
        // to, and none may be added for it.
        if (count == 2) dropdown.AddOptions({"a", "b"});
        GraphicsDropdown& names = object.AddComponent<GraphicsDropdown>();
        TextLabel& label = game.CreateObject("Label", &object).AddComponent<TextLabel>();
        label.SetText("before");
        names.labelText = label.SelfRef<TextLabel>();
        game.FinishBatch();
        RunFrames(game, 2);

        EXPECT_EQ(dropdown.OptionCount(), count);
        if (count == 2) {
            EXPECT_EQ(dropdown.Options(), (std::vector<std::string>{"Niedrig", "Mittel"}));
            // Nothing was selected, so the dropdown stands at entry 0 and the label takes that
            // entry's new name.
            EXPECT_EQ(label.Text(), "Niedrig");
        } else {
            // With no options there is no selected name to show, so the label keeps its text.
            EXPECT_EQ(label.Text(), "before");
        }
    }
}

TEST(GraphicalSettings, FixesTheDisplayOptionsOnCreation) {
    GameRig game;
    // Added outside a batch and checked without running a frame, so the values must be set during
    // creation and not on a first update.
    game.CreateObject("Graphics").AddComponent<GraphicalSettings>();
    const Display& display = game.System().GetDisplay();
    EXPECT_EQ(display.TargetFrameRate(), 300);
    EXPECT_EQ(display.VSyncCount(), 0);
    EXPECT_EQ(display.AntiAliasing(), 0);
    EXPECT_EQ(display.SleepTimeout(), SleepTimeout::NeverSleep);
}

}  // namespace
}  // namespace lumivar
