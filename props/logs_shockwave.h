#pragma once

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// A log in the boss's arena: the boss's shock wave starts "MoveLog" on it,
// and for 0.2 s every physics step knocks it left with a random upward
// kick (x always -1, y a new draw in [0, 10] each step).
class LogsShockwave : public Behaviour {
public:
    bool move = false;   // the log is being pushed
    Ref<RigidBody> rb2d;  // the log's own, taken before the first frame

    static void Describe(TypeInfo<LogsShockwave>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    Sequence MoveLog();
};

}  // namespace lumivar
