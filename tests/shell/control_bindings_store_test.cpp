#include <gtest/gtest.h>

#include <string>

#include "platform/core/debug_log.h"
#include "platform/system/preference_store.h"
#include "shell/control_bindings_store.h"

namespace lumivar {
namespace {

class ControlBindingsStore : public ::testing::Test {
protected:
    DebugLog log;
    PreferenceStore store{"", log};
};

TEST_F(ControlBindingsStore, ABindingWrittenReadsBackAndResetForgetsIt) {
    ActionBindings bindings;
    bindings.Bind(Action::Use, Key::W);  // the jump takes Return for its W
    StoreControlBinding(store, bindings, Action::Use, Device::Keyboard);
    StoreControlBinding(store, bindings, Action::Jump, Device::Keyboard);
    EXPECT_EQ(store.GetInt("Controls Use Key 1"), static_cast<int>(Key::W));
    EXPECT_EQ(store.GetInt("Controls Use Key 2"), -1) << "every slot written, so none lingers";
    EXPECT_EQ(LoadControlBindings(store, log), bindings);

    ForgetControlBindings(store);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(LoadControlBindings(store, log), ActionBindings::Defaults());
}

// Each damaged entry gives that action and device the defaults and one log
// line; the other actions keep what the store says.
TEST_F(ControlBindingsStore, ADamagedEntryFallsBackToTheDefaultWithALogLine) {
    struct Case {
        const char* key;
        bool isInt;
        double value;
        const char* why;
    };
    const Case cases[] = {
        {"Controls Jump Key 1", false, 3.5, "'Controls Jump Key 1' is not a whole number"},
        {"Controls Jump Key 1", true, 999, "'Controls Jump Key 1' holds 999, which names no key"},
        {"Controls Jump Key 2", true, static_cast<int>(Key::PadSouth),
         "'Controls Jump Key 2' holds PadSouth, which is not the keyboard's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.DeleteAll();
        store.SetInt("Controls Jump Key 1", static_cast<int>(Key::J));
        store.SetInt("Controls Use Key 1", static_cast<int>(Key::E));
        c.isInt ? store.SetInt(c.key, static_cast<int>(c.value)) : store.SetFloat(c.key, static_cast<float>(c.value));
        log.Clear();

        const ActionBindings loaded = LoadControlBindings(store, log);
        EXPECT_EQ(loaded.KeysOf(Action::Jump, Device::Keyboard), ActionBindings::Defaults().KeysOf(Action::Jump, Device::Keyboard));
        EXPECT_EQ(loaded.KeysOf(Action::Use, Device::Keyboard), ActionBindings::KeyList{Key::E});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], std::string("controls: ") + c.why + "; Jump keeps its default keys");
    }
}

}  // namespace
}  // namespace lumivar
