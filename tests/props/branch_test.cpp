/*
 * Checks the burning branch a character carries, the trigger that makes him drop it, and the
 * branch that breaks under him. Collisions are mostly faked by calling the trigger methods with a
 * Touching tag, so frames are run only where time matters. AddBranch links the branch to the lava
 * detector and the darkness timer, because an ignited branch holds that timer back and dropping it
 * must release it. AddBreak links the breaking branch to the death rig, the camera and a ragdoll
 * template, and those tests follow the slow motion and the camera's target.
 */
#include <gtest/gtest.h>

#include "camera_light/camera_follow.h"
#include "player/player_death_timer.h"
#include "player/player_detect_lava_behaviour.h"
#include "props/branch_behaviour.h"
#include "props/branch_break_trigger.h"
#include "props/drop_branch_trigger.h"
#include "tests/player/death_rig.h"
#include "tests/support/parts.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddDeathRig;
using testing::AddPart;
using testing::AddSound;
using testing::DeathRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// Pointers to components and an object living in the game that was passed to AddBranch, so the rig
// must not be used after that game is gone.
struct BranchRig {
    BranchBehaviour* branch;
    AnimationController* animator;
    PlayerDeathTimer* timer;
    PlayerDetectLavaBehaviour* lava;
    SceneObject* fire;
};

// Makes the character first, then the branch as his child and the fire as the branch's child. Fire
// and animator both start off, so that IgniteBranch has something to switch on.
BranchRig AddBranch(GameRig& game) {
    SceneObject& character = game.CreateObject("Character");
    game.BeginBatch();
    PlayerDetectLavaBehaviour& lava = character.AddComponent<PlayerDetectLavaBehaviour>();
    PlayerDeathTimer& timer = character.AddComponent<PlayerDeathTimer>();
    game.FinishBatch();
    timer.lavaBehaviour = lava.SelfRef<PlayerDetectLavaBehaviour>();

    SceneObject& branchObject = game.CreateObject("Branch", &character);
    SceneObject& fire = game.CreateObject("Fire", &branchObject);
    fire.SetActive(false);
    game.BeginBatch();
    AnimationController& animator = branchObject.AddComponent<AnimationController>();
    animator.SetEnabled(false);
    BranchBehaviour& branch = branchObject.AddComponent<BranchBehaviour>();
    game.FinishBatch();
    // The references are filled in after the batch but before the first frame below, so the branch
    // has them in its first update.
    branch.fire = fire.SelfRef();
    branch.deathTimer = timer.SelfRef<PlayerDeathTimer>();
    branch.detectLavaBehaviour = lava.SelfRef<PlayerDetectLavaBehaviour>();
    RunFrames(game, 1);
    return {&branch, &animator, &timer, &lava, &fire};
}

// Counts how often an animator parameter is named in the trace. The needle includes the closing
// quote, so "Dim" does not match a longer name that starts the same way. The trace keeps growing
// during a test, so the results are totals since the game began.
int TriggerCount(const std::string& trace, const std::string& parameter) {
    int count = 0;
    const std::string needle = "\"parameter\":\"" + parameter + "\"";
    for (size_t at = trace.find(needle); at != std::string::npos; at = trace.find(needle, at + 1)) ++count;
    return count;
}

TEST(BranchBehaviour, EachChangeOfSideFiresItsTriggerOnce) {
    GameRig game;
    BranchRig rig = AddBranch(game);
    rig.branch->IgniteBranch();
    EXPECT_TRUE(rig.fire->ActiveSelf());
    EXPECT_TRUE(rig.animator->Enabled());

    // Stay is reported again for every step spent in the light, so five calls stand for five steps
    // and must set off just one trigger. Leaving twice is treated the same way.
    for (int step = 0; step < 5; ++step) rig.branch->OnTriggerStay(Touching("Light"));
    EXPECT_EQ(TriggerCount(game.TraceText(), "Revert"), 1);
    rig.branch->OnTriggerLeave(Touching("Light"));
    rig.branch->OnTriggerLeave(Touching("Light"));
    EXPECT_EQ(TriggerCount(game.TraceText(), "Dim"), 1);
    rig.branch->OnTriggerStay(Touching("Ground"));
    rig.branch->OnTriggerStay(Touching("Light"));
    rig.branch->OnTriggerStay(Touching("Light"));
    // The total is 2: one Revert from the first stay in the light and one from coming back after
    // the Dim. The repeated stay at the end adds nothing.
    EXPECT_EQ(TriggerCount(game.TraceText(), "Revert"), 2);
}

TEST(BranchBehaviour, ItsAnimationStartsTheDarknessTimer) {
    GameRig game;
    BranchRig rig = AddBranch(game);
    // Called directly in place of the animation event; the timer must be running at once, without
    // a frame in between.
    rig.branch->StartDeathCounter();
    EXPECT_TRUE(rig.timer->startTimer);
}

TEST(DropBranchTrigger, DroppingTheBranchLetsTheDarknessTimerStartAgain) {
    GameRig game;
    BranchRig rig = AddBranch(game);
    // Set by hand, so the test needs neither a lava pool nor the way the branch catches fire.
    rig.lava->ignited = true;  // lit in lava
    DropBranchTrigger& drop = AddPart<DropBranchTrigger>(game, "Drop Branch");
    drop.branchBehaviour = rig.branch->SelfRef<BranchBehaviour>();

    rig.timer->OnTriggerLeave(Touching("Light"));
    EXPECT_FALSE(rig.timer->startTimer) << "the burning branch keeps the dark away";

    // Another tag must leave the branch in hand. The player's touch then hides the branch and
    // clears ignited, which is what held the timer back when he left the light.
    drop.OnTriggerEnter(Touching("Wagon"));
    EXPECT_TRUE(rig.branch->Object().ActiveSelf());
    drop.OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(rig.branch->Object().ActiveSelf());
    EXPECT_FALSE(rig.lava->ignited);
    EXPECT_FALSE(rig.animator->Enabled());

    // The same call as before the drop, now with the opposite result, so the difference comes from
    // the drop alone.
    rig.timer->OnTriggerLeave(Touching("Light"));
    EXPECT_TRUE(rig.timer->startTimer);
}

TEST(DropBranchTrigger, WalkingBackThroughItWithoutEverTakingTheBranchChangesNothing) {
    GameRig game;
    SceneObject& branchObject = game.CreateObject("Branch");
    branchObject.SetActive(false);  // never picked up: it has had no first frame
    game.BeginBatch();
    // Unlike in AddBranch, the animator is not switched off here, yet it has to be off after the
    // drop. The fire and the death timer stay unset, so the drop must also manage without them and
    // log no missing reference.
    AnimationController& animator = branchObject.AddComponent<AnimationController>();
    BranchBehaviour& branch = branchObject.AddComponent<BranchBehaviour>();
    PlayerDetectLavaBehaviour& lava = game.CreateObject("Character").AddComponent<PlayerDetectLavaBehaviour>();
    game.FinishBatch();
    branch.detectLavaBehaviour = lava.SelfRef<PlayerDetectLavaBehaviour>();
    DropBranchTrigger& drop = AddPart<DropBranchTrigger>(game, "Drop Branch");
    drop.branchBehaviour = branch.SelfRef<BranchBehaviour>();
    RunFrames(game, 1);

    drop.OnTriggerEnter(Touching("Player"));

    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(branchObject.ActiveSelf());
    EXPECT_FALSE(game.Log().Contains("MissingReference"));
}

struct BreakRig {
    DeathRig death;
    BranchBreakTrigger* trigger;
    CameraFollow* follow;
};

// Builds the scene for a breaking branch, with the camera following the character at first.
// Passing false gives a ragdoll template that has its pose manager but no child, and so nothing
// for the camera to follow.
BreakRig AddBreak(GameRig& game, bool ragdollHasChildren = true) {
    DeathRig death = AddDeathRig(game);
    CameraFollow& follow = AddPart<CameraFollow>(game, "Main Camera");
    follow.player = death.character.character->SelfRef();
    follow.target = death.character.character->SelfRef();
    BranchBreakTrigger& trigger = AddPart<BranchBreakTrigger>(game, "Breaking Branch");
    trigger.branchAnimation = testing::AddClipPlayer(game, "Branch", "Break").SelfRef<AnimationPlayer>();
    trigger.deathManager = death.deathManager->SelfRef<DeathManager>();
    trigger.cameraFollow = follow.SelfRef<CameraFollow>();
    if (ragdollHasChildren) {
        trigger.ragdollFinal = testing::AddRagdollTemplate(game, "RagdollFinal").SelfRef();
    } else {
        game.BeginBatch();
        SceneObject& bare = game.CreateObject("RagdollFinal");
        // Hidden like a template, so the object itself does not take part in the scene; the
        // trigger has to make its own ragdoll from it.
        bare.SetActive(false);
        bare.AddComponent<RagdollPoseManager>();
        game.FinishBatch();
        trigger.ragdollFinal = bare.SelfRef();
    }
    trigger.fallSound = AddSound(game, "Fall").SelfRef<AudioSource>();
    RunFrames(game, 1);
    return {death, &trigger, &follow};
}

TEST(BranchBreakTrigger, DropsAPosedRagdollFacingHisWayAndTheCameraSticksToIt) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        GameRig game;
        BreakRig rig = AddBreak(game);
        SceneObject& character = *rig.death.character.character;
        character.GetTransform().SetLocalScale(Vec3(facing, 1.0f, 1.0f));

        rig.trigger->OnTriggerEnter(Touching("Player"));
        // The second touch must do nothing, or there would be two ragdolls in the list below.
        rig.trigger->OnTriggerEnter(Touching("Player"));

        const std::vector<SceneObject*> ragdolls = testing::Ragdolls(game, "RagdollFinal");
        ASSERT_EQ(ragdolls.size(), 1u) << "the branch breaks once";
        EXPECT_EQ(ragdolls[0]->GetTransform().LocalScale().x, facing);
        EXPECT_FALSE(character.ActiveSelf());
        EXPECT_TRUE(rig.trigger->fallSound->IsPlaying());
        // The camera follows the ragdoll's first child, a body part, and not its root object. The
        // child belongs to the new ragdoll, not to the template.
        EXPECT_EQ(rig.follow->target.Get(), &ragdolls[0]->GetTransform().Child(0).Object());
        EXPECT_EQ(rig.follow->cameraOffset, Vec3(0.0f, 0.0f, -33.0f));
        EXPECT_NE(game.TraceText().find("\"time_scale\""), std::string::npos);
        EXPECT_EQ(game.GetTime().TimeScale(), 0.5f);
    }
}

TEST(BranchBreakTrigger, SlowMotionLastsThreeScaledSecondsThatIsSixRealOnes) {
    GameRig game;
    BreakRig rig = AddBreak(game);
    rig.trigger->OnTriggerEnter(Touching("Player"));

    // RunSeconds counts real time and the game runs at half speed, so 1.95 s is 0.975 scaled
    // seconds. The next 0.1 s reaches 1.025, passing the first scaled second, at which the camera
    // tightens.
    RunSeconds(game, 1.95);
    EXPECT_NE(rig.follow->smoothTime, 0.01f);
    RunSeconds(game, 0.1);
    EXPECT_FLOAT_EQ(rig.follow->smoothTime, 0.01f);
    // Now 5.95 real seconds, or 2.975 scaled ones, so the slow motion still holds. The last 0.1 s
    // reaches 3.025 and brings the time scale back to 1.
    RunSeconds(game, 3.9);
    EXPECT_EQ(game.GetTime().TimeScale(), 0.5f);
    RunSeconds(game, 0.1);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
}

TEST(BranchBreakTrigger, ARagdollWithoutABodyPartIsOneSceneFaultAndTheCameraStays) {
    GameRig game;
    BreakRig rig = AddBreak(game, false);
    rig.death.deathManager->playerParts[0] = Ref<SceneObject>();  // unposed: nothing reads the missing limbs
    // Taken before the fall, to show that the camera keeps its old target when the ragdoll offers
    // no new one.
    SceneObject* followed = rig.follow->target.Get();

    rig.trigger->OnTriggerEnter(Touching("Player"));

    EXPECT_EQ(rig.follow->target.Get(), followed);
    EXPECT_TRUE(game.Log().Contains("has no body part to follow"));
    // 6.1 real seconds are 3.05 scaled ones, so the slow motion must end on time even though the
    // camera had nothing to follow.
    RunSeconds(game, 6.1);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f) << "the slow motion still ends";
}

}  // namespace
}  // namespace lumivar
