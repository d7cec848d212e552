/*
 * Trigger reports are filtered by tag and turned into two animator triggers, with inLava
 * remembering the side so that repeated reports cause one change. IgniteBranch shows the flame and
 * turns the animator on; DropBranch turns it off and hides the whole object. StartDeathCounter
 * only raises a flag on the timer.
 */
#include "props/branch_behaviour.h"

#include "player/player_death_timer.h"
#include "player/player_detect_lava_behaviour.h"

namespace lumivar {

void BranchBehaviour::Describe(TypeInfo<BranchBehaviour>& t) {
    t.Field("fire", &BranchBehaviour::fire);
    t.Field("deathTimer", &BranchBehaviour::deathTimer);
    t.Field("detectLavaBehaviour", &BranchBehaviour::detectLavaBehaviour);
    t.Operation("IgniteBranch", &BranchBehaviour::IgniteBranch);
    t.Operation("DropBranch", &BranchBehaviour::DropBranch);
    t.Operation("StartDeathCounter", &BranchBehaviour::StartDeathCounter);
}

void BranchBehaviour::OnFirstFrame() { TakeOwnAnimator(); }

// A branch never picked up has had no first frame, and the drop trigger
// still reaches it when the character walks back that way.
void BranchBehaviour::TakeOwnAnimator() {
    // Keeps a reference already taken, so OnFirstFrame, IgniteBranch and DropBranch may call this
    // in any order.
    if (branchAnimator) return;
    if (AnimationController* own = GetComponent<AnimationController>()) branchAnimator = own->SelfRef<AnimationController>();
}

void BranchBehaviour::OnTriggerStay(const Collision& other) {
    if (!other.CompareTag("Light")) return;
    if (!inLava) branchAnimator->SetTrigger("Revert");
    inLava = true;
}

void BranchBehaviour::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("Light")) return;
    // inLava starts false, so a leave with no stay before it sets no "Dim".
    if (inLava) branchAnimator->SetTrigger("Dim");
    inLava = false;
}

void BranchBehaviour::IgniteBranch() {
    TakeOwnAnimator();
    fire->SetActive(true);
    branchAnimator->SetEnabled(true);
}

void BranchBehaviour::DropBranch() {
    TakeOwnAnimator();
    branchAnimator->SetEnabled(false);
    // This class only clears the flag; IgniteBranch does not set it.
    detectLavaBehaviour->ignited = false;
    Object().SetActive(false);
}

void BranchBehaviour::StartDeathCounter() { deathTimer->startTimer = true; }

}  // namespace lumivar
