#include "props/rope_steps.h"

#include "props/rope_controller.h"

namespace lumivar {

void RopeSteps::Queue(RopeController& rope, const RopePassJob& job) { queued_.push_back({rope.SelfRef(), job}); }

void RopeSteps::Simulate(Game&, float) {
    if (queued_.empty()) return;
    // A rope destroyed after its hook has nothing left to draw.
    for (const Queued& queued : queued_)
        if (queued.rope) batch_.Add(queued.job);
    queued_.clear();
    batch_.Run();
}

}  // namespace lumivar
