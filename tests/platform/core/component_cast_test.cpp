#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// An interface beside the component base: its part lies at an offset.
struct Pushable {
    virtual ~Pushable() = default;
    virtual int Weight() const = 0;
};

struct Crate : Behaviour, Pushable {
    int Weight() const override { return 7; }
};
struct HeavyCrate final : Crate {
    int Weight() const override { return 30; }
};
struct Lamp : Behaviour {};

// Casts are remembered per concrete type; asked again, on other objects,
// each still gives what dynamic_cast gives.
TEST(ComponentCast, RememberedCastsGiveWhatDynamicCastGives) {
    testing::TestGame game;
    for (int round = 0; round < 2; ++round) {
        SceneObject& object = game.CreateObject("Pile");
        Lamp& lamp = object.AddComponent<Lamp>();
        HeavyCrate& heavy = object.AddComponent<HeavyCrate>();
        Crate& crate = object.AddComponent<Crate>();

        EXPECT_EQ(object.GetComponent<Lamp>(), &lamp);
        EXPECT_EQ(object.GetComponent<Crate>(), static_cast<Crate*>(&heavy));
        EXPECT_EQ(object.GetComponent<HeavyCrate>(), &heavy);
        Pushable* pushable = object.GetComponent<Pushable>();
        ASSERT_EQ(pushable, static_cast<Pushable*>(&heavy));
        EXPECT_EQ(pushable->Weight(), 30);

        std::vector<Pushable*> all;
        object.GetComponents(all);
        EXPECT_EQ(all, (std::vector<Pushable*>{&heavy, &crate}));

        const Component& asComponent = lamp;
        EXPECT_EQ(asComponent.As<Pushable>(), nullptr);
        EXPECT_EQ(asComponent.As<Behaviour>(), &lamp);
        EXPECT_EQ(static_cast<Component&>(crate).As<HeavyCrate>(), nullptr);
    }
}

}  // namespace
}  // namespace lumivar
