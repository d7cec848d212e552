/*
 * Clicks two buttons wired to a ControlButtonsListener and counts the lines this leaves in the
 * game log, one for each click.
 */
#include <gtest/gtest.h>

#include "player/control_buttons_listener.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::RunFrames;

TEST(ControlButtonsListener, LogsEachClickOfTheMovementButtons) {
    GameRig game;
    Button& left = game.CreateObject("LeftButton").AddComponent<Button>();
    Button& right = game.CreateObject("RightButton").AddComponent<Button>();
    game.BeginBatch();
    ControlButtonsListener& listener = game.CreateObject("Listener").AddComponent<ControlButtonsListener>();
    listener.leftButton = left.SelfRef<Button>();
    listener.rightButton = right.SelfRef<Button>();
    game.FinishBatch();
    RunFrames(game, 1);

    right.Click();
    right.Click();
    left.Click();

    int rights = 0;
    int lefts = 0;
    for (const std::string& line : game.Log().Lines()) {
        // The comparison adds 0 or 1 and has to match the whole line, so other log output isn't
        // counted. Two clicks against one would reveal swapped buttons.
        rights += line == "RightButtonPressed";
        lefts += line == "LeftButtonPressed";
    }
    EXPECT_EQ(rights, 2);
    EXPECT_EQ(lefts, 1);
}

}  // namespace
}  // namespace lumivar
