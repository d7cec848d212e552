/*
 * Drives a bridge through its break and checks what that does to the rest of a small scene. A
 * character moved into the trigger sets off the chain: the joint lets go, a ragdoll takes the
 * character's place and is pushed along, the progress keys are written, and the music and the fox
 * follow on timers. MakeBridge has to run first, since it wires up the references the bridge works
 * through; WalkOntoTheBridge then causes the break, and the timed tests measure from there.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/system/system_module.h"
#include "props/rope_bridge.h"
#include "shell/save_keys.h"
#include "tests/creatures/fox_rig.h"

namespace lumivar {
namespace {

using testing::AddBox;
using testing::AddCharacter;
using testing::AddFox;
using testing::AddMusicManager;
using testing::CharacterRig;
using testing::FoxRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

constexpr float kRagdollMass = 100.0f;  // heavy enough that the push stays below the engine's speed cap

// The pointers are borrowed from the scene of the GameRig passed to MakeBridge, so a rig must not
// outlive that game; declaring the game before the rig keeps that order.
struct BridgeRig {
    RopeBridge* bridge;
    CharacterRig character;
    MusicManager* music;
    CameraFollow* follow;
    HingeJoint* joint;
    BoxCollider* leftmostPlank;
    AudioSource* snap;
    SceneObject* canvas;
    FoxSequence* foxSequence;
    FoxRig fox;
};

// The bridge's trigger spans x in [-5, 5] at y = 1.5, turned by `yawDegrees`
// about y; the character waits at x = -10, a plank hangs on a hinge, the fox
// waits inactive. The ragdoll template floats (gravity off) so the push
// alone moves it.
BridgeRig MakeBridge(GameRig& game, float yawDegrees = 0.0f) {
    MusicManager& music = AddMusicManager(game);
    CharacterRig character = AddCharacter(game, Vec3(-10.0f, 1.5f, 0.0f));
    character.body->SetGravityScale(0.0f);
    FoxRig fox = AddFox(game, Vec3(-30.0f, 0.5f, 0.0f), false);
    fox.fox->SetActive(false);

    // The references below are set before FinishBatch, and the two frames run only after it, so no
    // frame sees a bridge with half its parts.
    game.BeginBatch();
    SceneObject& ragdoll = game.CreateObject("Player Ragdoll");
    ragdoll.SetTag("Ragdoll");
    ragdoll.SetActive(false);
    ragdoll.AddComponent<AudioListener>();
    // Tests look this child up by name on the bridge's own ragdoll, so the name here and in their
    // Find calls must match.
    SceneObject& body = game.CreateObject("Body", &ragdoll);
    RigidBody& ragdollBody = body.AddComponent<RigidBody>();
    ragdollBody.SetMass(kRagdollMass);
    ragdollBody.SetGravityScale(0.0f);
    body.AddComponent<BoxCollider>().SetSize(Vec2(0.5f, 0.5f));

    SceneObject& camera = game.CreateObject("Main Camera");
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
    follow.player = character.character->SelfRef();
    follow.target = character.character->SelfRef();

    SceneObject& plank = game.CreateObject("Plank");
    plank.GetTransform().SetPosition(Vec3(-4.0f, -3.0f, 0.0f));
    plank.AddComponent<RigidBody>();
    BoxCollider& plankBox = plank.AddComponent<BoxCollider>();
    plankBox.SetSize(Vec2(1.0f, 0.2f));
    HingeJoint& joint = plank.AddComponent<HingeJoint>();

    SceneObject& canvas = game.CreateObject("Player Canvas");
    SceneObject& sequenceHolder = game.CreateObject("Fox Sequence");
    FoxSequence& foxSequence = sequenceHolder.AddComponent<FoxSequence>();
    foxSequence.fox = fox.fox->SelfRef();
    foxSequence.foxCanvas = canvas.SelfRef();  // any object will do here
    foxSequence.soulEffect = canvas.SelfRef();
    foxSequence.chargeEffect = canvas.SelfRef();
    foxSequence.trailEffect = canvas.SelfRef();
    foxSequence.cameraFollow = follow.SelfRef<CameraFollow>();

    SceneObject& object = game.CreateObject("Rope Bridge");
    object.GetTransform().SetPosition(Vec3(0.0f, 1.5f, 0.0f));
    object.GetTransform().SetLocalRotation(QuatFromEulerDegrees(Vec3(0.0f, yawDegrees, 0.0f)));
    BoxCollider& trigger = object.AddComponent<BoxCollider>();
    // Centred on (0, 1.5), this covers y from 0 to 3. A half turn about y leaves the box where it
    // was, so the same walk works for a yaw of 180.
    trigger.SetSize(Vec2(10.0f, 3.0f));
    trigger.SetTrigger(true);
    AudioSource& snap = object.AddComponent<AudioSource>();
    snap.SetClip(AudioClip("rope snap", 1.0));
    RopeBridge& bridge = object.AddComponent<RopeBridge>();
    bridge.playerRagdoll = ragdoll.SelfRef();
    bridge.player = character.character->SelfRef();
    bridge.mainCameraFollow = follow.SelfRef<CameraFollow>();
    bridge.mostLeftPlatform = plankBox.SelfRef<BoxCollider>();
    bridge.foxSequence = foxSequence.SelfRef<FoxSequence>();
    bridge.playerCanvas = canvas.SelfRef();
    bridge.bridgeJoint = joint.SelfRef<HingeJoint>();
    bridge.ropeSnap = snap.SelfRef<AudioSource>();
    game.FinishBatch();
    RunFrames(game, 2);
    return {&bridge, character, &music, &follow, &joint, &plankBox, &snap, &canvas, &foxSequence, fox};
}

// Puts the character inside the trigger at x = -2 in one jump instead of walking him from -10,
// then runs three frames, 0.06 s in all, for the physics to notice the overlap and the bridge to
// react.
void WalkOntoTheBridge(GameRig& game, BridgeRig& rig) {
    rig.character.character->GetTransform().SetPosition(Vec3(-2.0f, 1.5f, 0.0f));
    RunFrames(game, 3, 0.02);
}

TEST(RopeBridge, OnlyTheCharacterBreaksIt) {
    GameRig game;
    BridgeRig rig = MakeBridge(game);
    // Both this plank and the active fox lie inside the trigger, while the character stays at x =
    // -10, so a break here could only come from one of the wrong visitors.
    AddBox(game, "Falling Plank", "Untagged", Vec3(0.0f, 1.5f, 0.0f), Vec2(1.0f, 0.2f));
    rig.fox.fox->SetActive(true);
    rig.fox.fox->GetTransform().SetPosition(Vec3(1.0f, 1.5f, 0.0f));
    RunSeconds(game, 0.5);
    EXPECT_TRUE(rig.joint->Enabled());
    EXPECT_TRUE(rig.leftmostPlank->Enabled());
    EXPECT_FALSE(rig.bridge->ragdoll);
    EXPECT_FALSE(game.Prefs().HasKey(save_keys::kContinue));
}

TEST(RopeBridge, TheBreakSwapsTheCharacterForAFollowedRagdollAndStartsTheStoryMusic) {
    GameRig game;
    BridgeRig rig = MakeBridge(game);
    // Marks the end of the trace so far, so that the searches below see only what was written
    // after it.
    const size_t traceBefore = game.TraceText().size();
    WalkOntoTheBridge(game, rig);

    EXPECT_FALSE(rig.joint->Enabled());
    EXPECT_FALSE(rig.leftmostPlank->Enabled());
    EXPECT_TRUE(rig.snap->IsPlaying());
    EXPECT_FALSE(rig.character.character->ActiveSelf());
    EXPECT_FALSE(rig.canvas->ActiveSelf());

    ASSERT_TRUE(rig.bridge->ragdoll);
    SceneObject& body = rig.bridge->ragdoll->GetTransform().Find("Body")->Object();
    EXPECT_EQ(rig.follow->target.Get(), &body);
    EXPECT_EQ(rig.follow->player.Get(), &body);
    EXPECT_EQ(rig.follow->cameraOffset, Vec3(0.0f, 0.0f, -33.0f));

    EXPECT_TRUE(rig.music->Slot(kSequence1Slot)->IsPlaying());
    EXPECT_TRUE(rig.music->Slot(kSequence2Slot)->Object().ActiveSelf());
    EXPECT_FALSE(rig.music->Slot(kSequence2Slot)->IsPlaying());

    // The level key first, then the record rule's two writes.
    const std::string trace = game.TraceText().substr(traceBefore);
    const size_t key = trace.find(R"("key":"Level 3 Checkpoint","value":1)");
    const size_t unlocked = trace.find(R"("key":"UnlockedCheckpoints","value":19)");
    const size_t next = trace.find(R"("key":"Continue","value":18)");
    // A find that fails returns npos, the largest size_t, which could pass the order checks below
    // as a late position; these asserts rule that out first.
    ASSERT_NE(key, std::string::npos) << trace;
    ASSERT_NE(unlocked, std::string::npos) << trace;
    ASSERT_NE(next, std::string::npos) << trace;
    EXPECT_LT(key, unlocked);
    EXPECT_LT(unlocked, next);
}

// The walk he was held to when the bridge went is let go: the convoy gives
// back a character standing still, whatever the player's keys did while he
// was switched off.
TEST(RopeBridge, TheCharacterLeavesWithoutTheWalkHeWasHeldTo) {
    GameRig game;
    BridgeRig rig = MakeBridge(game);
    // No release follows this press, so nothing in the test itself lets go of the walk.
    rig.character.controller->PressedMoveRight();
    WalkOntoTheBridge(game, rig);
    ASSERT_FALSE(rig.character.character->ActiveSelf());
    EXPECT_FALSE(rig.character.controller->movingRight);
    EXPECT_FALSE(rig.character.controller->movingLeft);
}

TEST(RopeBridge, FurtherUnlockedProgressIsKeptWhileContinueBecomesEighteen) {
    GameRig game;
    game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, 23);
    game.Prefs().SetInt(save_keys::kContinue, 22);
    BridgeRig rig = MakeBridge(game);
    WalkOntoTheBridge(game, rig);
    // 23 is already past the 19 a fresh break writes, so it stays, while Continue drops from 22 to
    // 18: the first is kept as a maximum, the other overwritten.
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), 23);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 18);
}

TEST(RopeBridge, PushesTheRagdollTwentyFiveTimesAlongTheBridgesRightAxis) {
    struct Case {
        float yaw;
        float direction;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{180.0f, -1.0f}}) {
        SCOPED_TRACE(c.yaw);
        GameRig game;
        BridgeRig rig = MakeBridge(game, c.yaw);
        WalkOntoTheBridge(game, rig);
        RunSeconds(game, 1.0, 0.02);
        RigidBody& body = *rig.bridge->ragdoll->GetTransform().Find("Body")->Object().GetComponent<RigidBody>();
        // Each push adds 150 / 100 = 1.5 to the speed, so twenty-five give 37.5, to the right at
        // yaw 0 and to the left at 180. The tolerance of 0.5 is less than one push, so 24 or 26
        // pushes would fail.
        EXPECT_NEAR(body.Velocity().x, c.direction * 25 * 150.0f / kRagdollMass, 0.5f);
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-3f);
    }
}

TEST(RopeBridge, TwoSecondsLaterTheRagdollStopsListeningAndTheFoxComes) {
    GameRig game;
    BridgeRig rig = MakeBridge(game);
    WalkOntoTheBridge(game, rig);
    const AudioListener& ears = *rig.bridge->ragdoll->GetComponent<AudioListener>();
    // The walk has already used up to 0.06 s since the break, so this ends at about 1.96 s at the
    // latest, just short of two seconds; the next 0.15 s carries it past them.
    RunSeconds(game, 1.9);
    EXPECT_TRUE(ears.Enabled());
    EXPECT_FALSE(rig.fox.fox->ActiveSelf());
    RunSeconds(game, 0.15);
    EXPECT_FALSE(ears.Enabled());
    EXPECT_TRUE(rig.fox.fox->ActiveSelf());
    EXPECT_TRUE(rig.foxSequence->moveFox);
}

TEST(RopeBridge, SequenceTwoIsHeardOnlyFortySevenSecondsAfterTheBreak) {
    GameRig game;
    BridgeRig rig = MakeBridge(game);
    WalkOntoTheBridge(game, rig);
    const AudioSource& sequence2 = *rig.music->Slot(kSequence2Slot);
    // Counting the walk's frames, about 46.96 s at most have passed since the break here, and at
    // least 47.1 s after the next run, so the start is pinned down closely.
    RunSeconds(game, 46.9);
    EXPECT_FALSE(sequence2.IsPlaying());
    RunSeconds(game, 0.2);
    EXPECT_TRUE(sequence2.IsPlaying());
}

}  // namespace
}  // namespace lumivar
