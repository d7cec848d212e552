#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

struct Clock : EngineModule {};
struct SlowClock : Clock {};
struct Radio : EngineModule {};

// The answers FindModule remembers: the first module of a type, a base
// found through its subtype, and no module until one is added.
TEST(FindModule, FindsTheFirstModuleOfATypeAndOneAddedAfterItWasMissed) {
    testing::TestGame game;
    EXPECT_EQ(game.FindModule<Clock>(), nullptr);
    SlowClock& slow = game.AddModule(std::make_unique<SlowClock>());
    EXPECT_EQ(game.FindModule<Clock>(), &slow);
    EXPECT_EQ(game.FindModule<Radio>(), nullptr);

    game.AddModule(std::make_unique<Clock>());
    Radio& radio = game.AddModule(std::make_unique<Radio>());
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(game.FindModule<Clock>(), &slow);
        EXPECT_EQ(game.FindModule<SlowClock>(), &slow);
        EXPECT_EQ(game.FindModule<Radio>(), &radio);
        EXPECT_EQ(static_cast<const Game&>(game).FindModule<const Radio>(), &radio);
    }
}

}  // namespace
}  // namespace lumivar
