#include <gtest/gtest.h>

#include "shell/bound_key_text.h"

namespace lumivar {
namespace {

// The hint names the first key bound now, for the device used last, in the
// interface language.
TEST(BoundKeyText, PlaceholdersBecomeTheKeysBoundForTheDeviceUsedLast) {
    ActionBindings bindings;
    const std::string pattern = "Jump {Jump}, use {Use}, {Nothing} stays, {Jump";
    EXPECT_EQ(BoundKeyText::Fill(pattern, bindings, Device::Keyboard, kEnglish),
              "Jump Space, use Enter, {Nothing} stays, {Jump");
    EXPECT_EQ(BoundKeyText::Fill("{Jump} {WalkLeft}", bindings, Device::Keyboard, kGerman), "Leertaste ←");
    EXPECT_EQ(BoundKeyText::Fill("{Jump} {WalkLeft}", bindings, Device::Gamepad, kEnglish), "A D-pad ←");

    bindings.Bind(Action::Jump, Key::J);
    bindings.Set(Action::Pause, Device::Keyboard, {});
    EXPECT_EQ(BoundKeyText::Fill("{Jump} {Pause}", bindings, Device::Keyboard, kEnglish), "J -");
}

}  // namespace
}  // namespace lumivar
