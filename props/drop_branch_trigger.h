#pragma once

#include "platform/core/game.h"

namespace lumivar {

class BranchBehaviour;

// Where the character lets the burning branch go, on every entry.
class DropBranchTrigger : public Behaviour {
public:
    Ref<BranchBehaviour> branchBehaviour;  // the carried branch

    static void Describe(TypeInfo<DropBranchTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
