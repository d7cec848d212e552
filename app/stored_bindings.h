#pragma once

#include "platform/core/engine_module.h"

namespace lumivar {

// Gives the input system the player's bindings from the preference store
// (LoadControlBindings) at the first latch, once the store holds what the
// run starts from: the player's file, or a replay's recorded store, which
// is how a replay plays with the bindings of its session. Later changes
// come from the controls page, which sets both the store and the input.
// Add it before the input system; CreateGame does.
class StoredBindings : public EngineModule {
public:
    void LatchInput(Game& game) override;

private:
    bool loaded_ = false;
};

}  // namespace lumivar
