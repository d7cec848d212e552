#pragma once

#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/handle.h"
#include "props/rope_passes.h"

namespace lumivar {

class RopeController;

// The correction passes of every rope of a physics step, run together
// right after the step's hooks (before the physics world steps, and before
// anything draws a rope). Each rope moves its points and reads its ends in
// its own hook, as it would alone, and leaves its passes here; run side by
// side, the ropes' passes overlap, and each rope ends the step bit for bit
// where its passes alone would have put it. A game without this module
// runs each rope's passes in its own hook.
class RopeSteps : public EngineModule {
public:
    void Queue(RopeController& rope, const RopePassJob& job);
    void Simulate(Game& game, float dt) override;

private:
    struct Queued {
        Ref<Component> rope;
        RopePassJob job;
    };
    std::vector<Queued> queued_;
    RopePassBatch batch_;
};

}  // namespace lumivar
