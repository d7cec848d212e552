/*
 * Plays short input scripts in a game and checks what they cause, frame by frame. In the fixture's
 * tests, Start parses the script text and wires the input modules, a tap handler and a Receiver;
 * the test then builds the objects the script names and lets the game run. Results are read from
 * the receiver, the key probe, the game log and the player's list of misses. Start has to come
 * first, since modules and receiver are null until it has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/script_player.h"
#include "tests/platform/ui/ui_fixture.h"

namespace lumivar::uitest {
namespace {

using Calls = std::vector<std::string>;

// Writes down, every frame, what the game's behaviours see of one key.
class KeyProbe : public Behaviour {
public:
    // Set by the test before the first frame, because OnFrame uses it without a null check.
    InputSystem* input = nullptr;
    // A press held for 30 frames adds one entry here and 30 to heldFrames.
    std::vector<unsigned long long> downFrames;
    std::vector<unsigned long long> heldFrames;

    void OnFrame() override {
        const unsigned long long frame = GetGame().GetTime().FrameCount();
        if (input->GetKeyDown(Key::Return)) downFrames.push_back(frame);
        if (input->GetKey(Key::Return)) heldFrames.push_back(frame);
    }
};

std::vector<unsigned long long> FramesFrom(unsigned long long first, unsigned long long last) {
    std::vector<unsigned long long> frames;
    for (unsigned long long f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

// The UI fixture's world, with the input modules fed by a script.
class ScriptPlayerTest : public ::testing::Test {
protected:
    testing::TestGame game;
    std::unique_ptr<InputModules> modules;
    Receiver* receiver = nullptr;
    std::vector<std::string> taps;

    void Start(const std::string& text) {
        RegisterUiTypes(game.Types());
        InputScript script;
        std::vector<std::string> errors;
        // The message is evaluated only when parsing fails; it counts on a failed parse leaving at
        // least one error.
        ASSERT_TRUE(ParseInputScript(text, "run.txt", script, errors)) << errors.front();
        modules = std::make_unique<InputModules>(AddInputModules(game, std::move(script)));
        modules->script->SetTapHandler([this](std::string_view name) {
            taps.emplace_back(name);
            return std::string();
        });
        receiver = &game.CreateObject("Receiver").AddComponent<Receiver>();
    }

    // Gives each button a canvas of its own, so a test can lock or hide one button through its
    // parent and leave the others alone. The canvas gets a different name, as the script finds
    // objects by name.
    Button& AddButton(const std::string& name) {
        SceneObject& canvas = game.CreateObject(name + " Canvas");
        canvas.AddComponent<Canvas>();
        return game.CreateObject(name, &canvas).AddComponent<Button>();
    }

    void RunSeconds(double seconds) { testing::RunSeconds(game, seconds); }
};

// The click belongs to the release: Clicked is noted in frame 120, after Released, and not at the
// press in frame 60.
TEST_F(ScriptPlayerTest, DownAndUpCallThePressAndReleaseOperationsInTheFramesTheyName) {
    Start("1.0 down RightButton\n2.0 up RightButton\n");
    Button& right = AddButton("RightButton");
    right.onPointerDown.push_back(Bind(*receiver, "Pressed"));
    right.onPointerUp.push_back(Bind(*receiver, "Released"));
    right.onClick.push_back(Bind(*receiver, "Clicked"));
    RunSeconds(3.0);
    // At 60 frames a second, 1.0 s is frame 60 and 2.0 s frame 120.
    EXPECT_EQ(receiver->calls, (Calls{"Pressed @60", "Released @120", "Clicked @120"}));
    EXPECT_TRUE(modules->script->Finished());
}

// 0.5 s is frame 30. The hold covers frames 60 to 89, with the key free again in frame 90, and
// counts as one press, so downFrames gets 60 alone from it.
TEST_F(ScriptPlayerTest, AKeyIsPressedForOneFrameAndAHoldLastsItsSeconds) {
    Start("0.5 key Return\n1.0 hold Return 0.5\n");
    KeyProbe& probe = game.CreateObject("Probe").AddComponent<KeyProbe>();
    probe.input = &modules->input;
    RunSeconds(2.0);
    EXPECT_EQ(probe.downFrames, (std::vector<unsigned long long>{30, 60}));
    std::vector<unsigned long long> held = {30};
    const std::vector<unsigned long long> hold = FramesFrom(60, 89);  // 1.0 s up to 1.5 s
    held.insert(held.end(), hold.begin(), hold.end());
    EXPECT_EQ(probe.heldFrames, held);
}

// A frame lasts about 0.0167 s, so this hold is over before frame 31. Frame 30 must still see the
// key, or the hold would go unnoticed.
TEST_F(ScriptPlayerTest, AHoldShorterThanAFrameStillHoldsTheKeyForOneFrame) {
    Start("0.5 hold Return 0.001\n");
    KeyProbe& probe = game.CreateObject("Probe").AddComponent<KeyProbe>();
    probe.input = &modules->input;
    RunSeconds(1.0);
    EXPECT_EQ(probe.heldFrames, (std::vector<unsigned long long>{30}));
}

// The three lines cover frames 30 to 89, frame 45 alone and frames 60 to 74. The shorter ones
// neither start a second press nor release the key when they end, so there is one down at 30 and
// the key stays held to 89.
TEST_F(ScriptPlayerTest, OverlappingHoldsOfOneKeyMakeOnePressUntilTheLastEnds) {
    Start("0.5 hold Return 1.0\n0.75 key Return\n1.0 hold Return 0.25\n");
    KeyProbe& probe = game.CreateObject("Probe").AddComponent<KeyProbe>();
    probe.input = &modules->input;
    RunSeconds(2.0);
    EXPECT_EQ(probe.downFrames, (std::vector<unsigned long long>{30}));
    EXPECT_EQ(probe.heldFrames, FramesFrom(30, 89));
}

TEST_F(ScriptPlayerTest, AClickPressesTheButtonOnlyWhenAPersonCould) {
    Start("0.1 click Start\n0.2 click Continue\n0.3 click Settings\n");
    Button& start = AddButton("Start");
    start.onClick.push_back(Bind(*receiver, "Clicked"));
    Button& continueButton = AddButton("Continue");
    continueButton.onClick.push_back(Bind(*receiver, "Pressed"));
    // The group sits on the canvas above the button; the button's own interactable flag isn't
    // touched.
    continueButton.Object().GetTransform().Parent()->Object().AddComponent<CanvasGroup>().interactable = false;
    Button& settings = AddButton("Settings");
    settings.onClick.push_back(Bind(*receiver, "Released"));
    settings.Object().GetTransform().Parent()->Object().GetComponent<Canvas>()->SetEnabled(false);
    RunSeconds(0.5);
    // 0.1 s is frame 6. Each button is bound to a different operation, so a stray call would show
    // which blocked button had reacted.
    EXPECT_EQ(receiver->calls, (Calls{"Clicked @6"}));
    EXPECT_TRUE(game.Log().Contains("input script run.txt:2: click 'Continue': not interactable, the action does nothing"));
    EXPECT_TRUE(game.Log().Contains("input script run.txt:3: click 'Settings': its canvas is hidden, the action does nothing"));
    EXPECT_TRUE(modules->script->Misses().empty()) << "a control that is there but locked is no miss of the script";
}

TEST_F(ScriptPlayerTest, SelectPicksADropdownRowAndSlideMovesASlider) {
    // The first three lines are valid. The last three, all due at 0.4 s, ask for a row past the
    // end or a control of the wrong kind, and are reported in script order.
    Start("0.1 select Quality 2\n0.2 slide Volume 0.25\n0.3 slide Volume 7\n"
          "0.4 select Quality 3\n0.4 select Volume 1\n0.4 slide Quality 0.5\n");
    SceneObject& canvas = game.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Dropdown& quality = game.CreateObject("Quality", &canvas).AddComponent<Dropdown>();
    quality.AddOptions({"Low", "Medium", "High"});
    quality.onValueChanged.push_back(Bind(*receiver, "Picked"));
    Slider& volume = game.CreateObject("Volume", &canvas).AddComponent<Slider>();
    volume.onValueChanged.push_back(Bind(*receiver, "Volume"));
    RunSeconds(0.5);
    EXPECT_EQ(receiver->Take(), (Calls{"Picked 2", "Volume 0.250000", "Volume 1.000000"}))
        << "a value beyond the end stops there, as a drag would";
    EXPECT_EQ(modules->script->Misses(), (std::vector<std::string>{
                                             "run.txt:4: select 'Quality': no row 3 (the dropdown has 3)",
                                             "run.txt:5: select 'Volume': the object has no dropdown",
                                             "run.txt:6: slide 'Quality': the object has no slider",
                                         }));
}

TEST_F(ScriptPlayerTest, NamesThatFindNothingAreLoggedAndTheRunGoesOn) {
    // None of these objects exists when Start parses the text. Names are looked up when a line is
    // due, so a wrong one is a miss at run time and not a parse error.
    Start("0.1 click Nobody\n0.1 down Asleep\n0.1 up Receiver\n0.1 tap Ghost\n0.2 click Start\n");
    Button& start = AddButton("Start");
    start.onClick.push_back(Bind(*receiver, "Clicked"));
    game.CreateObject("Asleep").SetActive(false);
    RunSeconds(0.5);
    EXPECT_TRUE(game.Log().Contains("input script run.txt:1: click 'Nobody': no object of that name"));
    EXPECT_TRUE(game.Log().Contains("input script run.txt:2: down 'Asleep': the object is inactive"));
    EXPECT_TRUE(game.Log().Contains("input script run.txt:3: up 'Receiver': the object has no button or other UI control"));
    EXPECT_TRUE(game.Log().Contains("input script run.txt:4: tap 'Ghost': no object of that name"));
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(receiver->calls, (Calls{"Clicked @12"}));
    EXPECT_EQ(modules->script->Misses(), (std::vector<std::string>{
                                             "run.txt:1: click 'Nobody': no object of that name",
                                             "run.txt:2: down 'Asleep': the object is inactive",
                                             "run.txt:3: up 'Receiver': the object has no button or other UI control",
                                             "run.txt:4: tap 'Ghost': no object of that name",
                                         }));
}

TEST_F(ScriptPlayerTest, ATapGoesToTheAppsTapHandlerByName) {
    Start("4.0 tap TorchIcon\n");
    game.CreateObject("TorchIcon");
    RunSeconds(3.9);
    EXPECT_TRUE(taps.empty());
    // Takes the time from 3.9 s to 4.1 s, past the moment the line is due.
    RunSeconds(0.2);
    EXPECT_EQ(taps, (std::vector<std::string>{"TorchIcon"}));
}

TEST(ScriptPlayerOrder, TheScriptPlayerRefusesToRunAfterTheInputSystem) {
    testing::TestGame game;
    InputSystem& input = game.AddModule(std::make_unique<InputSystem>());
    // Added by hand after the input system, where the fixture leaves the order to AddInputModules.
    // The script is empty, so the error comes from the order alone, and only once a frame runs.
    game.AddModule(std::make_unique<ScriptPlayer>(InputScript{}, input));
    EXPECT_THROW(game.RunFrame(testing::kFrame), std::logic_error);
}

}  // namespace
}  // namespace lumivar::uitest
