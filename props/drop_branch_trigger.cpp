/*
 * Passes each entry tagged "Player" on to DropBranch and keeps no flag, so a repeated entry calls
 * it again.
 */
#include "props/drop_branch_trigger.h"

#include "props/branch_behaviour.h"

namespace lumivar {

void DropBranchTrigger::Describe(TypeInfo<DropBranchTrigger>& t) {
    t.Field("branchBehaviour", &DropBranchTrigger::branchBehaviour);
}

void DropBranchTrigger::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Player")) branchBehaviour->DropBranch();
}

}  // namespace lumivar
