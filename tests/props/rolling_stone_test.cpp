/*
 * Checks props that are pushed or broken: the rolling stone, the barricade, the logs hit by a
 * shock wave, and the wave itself. The stone has to be released first; it is then pushed until its
 * time runs out, freezes and frees its pieces, saving progress at both ends. The barricade breaks
 * when touched by something tagged "Sword", saves a checkpoint and pushes one body for a moment.
 * Many tests run frames of 0.02 s, one physics step each, so that pushes can be counted or
 * measured one by one.
 */
#include <gtest/gtest.h>

#include "platform/physics/circle_collider.h"
#include "props/destructable_object_controller.h"
#include "props/logs_shockwave.h"
#include "props/rolling_stone.h"
#include "props/shockwave_script.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

// The stone held on the ground far left of the character, with two pieces
// of an obstacle hanging kinematic right above him.
struct StoneRig {
    CharacterRig character;
    RollingStone* stone;
    RigidBody* body;
    CircleCollider* collider;
    AudioSource* sound;
    RigidBody* pieces[2];
};

// Builds the scene and runs one frame, so the stone has had its first update before a test
// releases it. The time given is how long the stone will be pushed, in seconds.
StoneRig MakeStone(GameRig& game, float time = 8.0f) {
    StoneRig rig{};
    AddGround(game);
    rig.character = AddCharacter(game, Vec3(0.0f, 1.0f, 0.0f));
    game.BeginBatch();
    SceneObject& stone = game.CreateObject("Rolling Stone");
    stone.GetTransform().SetPosition(Vec3(-30.0f, 2.0f, 0.0f));
    rig.body = &stone.AddComponent<RigidBody>();
    rig.body->SetBodyType(BodyType::Kinematic);
    rig.body->SetMass(50.0f);
    rig.collider = &stone.AddComponent<CircleCollider>();
    rig.collider->SetRadius(2.0f);
    rig.sound = &stone.AddComponent<AudioSource>();
    rig.sound->SetClip(AudioClip("rolling", 20.0));
    rig.stone = &stone.AddComponent<RollingStone>();
    rig.stone->time = time;
    for (int i = 0; i < 2; ++i) {
        SceneObject& piece = game.CreateObject("Piece " + std::to_string(i));
        // The pieces are 0.5 wide and 0.6 apart, which leaves a gap of 0.1, so they do not push
        // each other aside when they are freed.
        piece.GetTransform().SetPosition(Vec3(0.6f * static_cast<float>(i), 4.0f, 0.0f));
        rig.pieces[i] = &piece.AddComponent<RigidBody>();
        rig.pieces[i]->SetBodyType(BodyType::Kinematic);
        BoxCollider& shape = piece.AddComponent<BoxCollider>();
        shape.SetSize(Vec2(0.5f, 0.5f));
        // Off while the obstacle hangs there; the pieces have to be able to land on the ground
        // once the stone has stopped.
        shape.SetEnabled(false);
        rig.stone->destructableRBs.push_back(rig.pieces[i]->SelfRef<RigidBody>());
    }
    const Ref<Collider> player = rig.character.character->GetComponent<BoxCollider>()->SelfRef<Collider>();
    rig.stone->playerCollider = player;
    rig.stone->playerBodyCollider = player;
    game.FinishBatch();
    RunFrames(game, 1);
    return rig;
}

// Steps one physics step a frame until the stone stands still (static),
// counting the steps that pushed it: those that began with time left.
int PushSteps(GameRig& game, StoneRig& rig, int maxSteps) {
    int pushes = 0;
    for (int step = 0; step < maxSteps && rig.body->GetBodyType() != BodyType::Static; ++step) {
        // Read before the frame, because the step itself uses up some of the time.
        const bool timeLeft = rig.stone->time > 0.0f;
        const double before = game.GetTime().PhysicsTime();
        game.RunFrame(0.02);
        EXPECT_NEAR(game.GetTime().PhysicsTime() - before, 0.02, 1e-6) << "one step a frame";
        if (timeLeft) ++pushes;
    }
    return pushes;
}

TEST(RollingStone, PushedFor401StepsThenFrozenWithItsPiecesFreed) {
    GameRig game;
    StoneRig rig = MakeStone(game);
    // Started by the test, so that the silence checked at the end can only come from the stone
    // stopping it.
    rig.sound->Play();
    rig.stone->EnableRollingStone();
    EXPECT_TRUE(rig.body->IsDynamic());
    // The release already saves progress, but the level's own checkpoint is written only when the
    // stone stops. At both moments the unlocked count is one above Continue: 20 and 21, then 21
    // and 22.
    EXPECT_EQ(game.Prefs().GetInt("Continue"), 20);
    EXPECT_EQ(game.Prefs().GetInt("UnlockedCheckpoints"), 21);
    EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel3Checkpoint));

    // 8 s in steps of 0.02 s would be 400, but in float a little time is left after 400 of them,
    // so one more step still pushes. The remainder is not kept: time ends at exactly 0.
    EXPECT_EQ(PushSteps(game, rig, 600), 401);
    EXPECT_EQ(rig.body->GetBodyType(), BodyType::Static);
    EXPECT_FALSE(rig.collider->Enabled());
    EXPECT_EQ(rig.stone->time, 0.0f);
    EXPECT_FALSE(rig.sound->IsPlaying());
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 4);
    EXPECT_EQ(game.Prefs().GetInt("Continue"), 21);
    EXPECT_EQ(game.Prefs().GetInt("UnlockedCheckpoints"), 22);

    const Vec3 frozen = rig.stone->GetTransform().Position();
    RunSeconds(game, 1.0);
    EXPECT_EQ(rig.stone->GetTransform().Position(), frozen) << "frozen where it stopped, even in mid-air";
    EXPECT_EQ(game.Prefs().GetInt("Continue"), 21) << "recorded once";

    // The pieces fell through the character onto the ground.
    for (RigidBody* piece : rig.pieces) {
        EXPECT_TRUE(piece->IsDynamic());
        EXPECT_LT(piece->GetTransform().Position().y, 0.5f);
    }
    EXPECT_NEAR(rig.character.character->GetTransform().Position().y, 1.0f, 0.05f);
}

TEST(RollingStone, AScenesTimeThatReachesExactlyZeroStillStopsTheStone) {
    GameRig game;
    StoneRig rig = MakeStone(game, 0.04f);  // 0.04f - 0.02f - 0.02f is exactly 0 in float
    rig.stone->EnableRollingStone();
    // The time goes 0.04, 0.02, 0, so two steps push. A stop that waited for the time to drop
    // below zero would miss this case.
    EXPECT_EQ(PushSteps(game, rig, 50), 2);
    EXPECT_EQ(rig.body->GetBodyType(), BodyType::Static);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 4);
}

TEST(RollingStone, NothingHappensBeforeItsRelease) {
    GameRig game;
    // The time is already 0, so a stone that looked at its time alone would freeze and save here;
    // without EnableRollingStone it must do neither.
    StoneRig rig = MakeStone(game, 0.0f);
    RunSeconds(game, 0.5);
    EXPECT_EQ(rig.body->GetBodyType(), BodyType::Kinematic);
    EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel3Checkpoint));
    EXPECT_FALSE(rig.pieces[0]->IsDynamic());
}

// The member called plank is the separate body that gets the push, not one of the barricade's
// pieces.
struct BarricadeRig {
    DestructableObjectController* barricade;
    AudioSource* sound;
    RigidBody* plank;
};

// The character must have been added before, as the barricade refers to his collider. With pieces
// at 0 the list stays empty, but there is still a body to push.
BarricadeRig MakeBarricade(GameRig& game, CharacterRig& character, int pieces) {
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Barricade");
    AudioSource& sound = object.AddComponent<AudioSource>();
    sound.SetClip(AudioClip("break wood", 0.5));
    DestructableObjectController& barricade = object.AddComponent<DestructableObjectController>();
    RigidBody* plank = nullptr;
    for (int i = 0; i < pieces; ++i) {
        SceneObject& piece = game.CreateObject("Plank " + std::to_string(i));
        // Placed inside the character on purpose: the lowest plank is at x = 0.2, y = 1, where he
        // stands. At 0.9 high and one unit apart the planks do not touch each other.
        piece.GetTransform().SetPosition(Vec3(0.2f, 1.0f + static_cast<float>(i), 0.0f));
        plank = &piece.AddComponent<RigidBody>();
        plank->SetBodyType(BodyType::Kinematic);
        plank->SetGravityScale(0.0f);
        piece.AddComponent<BoxCollider>().SetSize(Vec2(0.3f, 0.9f));
        barricade.destructableRBs.push_back(plank->SelfRef<RigidBody>());
    }
    SceneObject& pushed = game.CreateObject("Pushed");
    RigidBody& body = pushed.AddComponent<RigidBody>();
    // Without gravity, and far from everything else, the body's velocity comes from the push alone
    // and can be compared with an exact sum.
    body.SetGravityScale(0.0f);
    pushed.GetTransform().SetPosition(Vec3(50.0f, 10.0f, 0.0f));
    barricade.rbToPush = body.SelfRef<RigidBody>();
    barricade.playerCollider = character.character->GetComponent<BoxCollider>()->SelfRef<Collider>();
    barricade.playerBodyCollider = barricade.playerCollider;
    game.FinishBatch();
    RunFrames(game, 1);
    return {&barricade, &sound, &body};
}

TEST(DestructableObjectController, OnlyTheSwordBreaksItAndThePiecesPassThroughTheCharacter) {
    GameRig game;
    AddGround(game);
    CharacterRig character = AddCharacter(game, Vec3(0.0f, 1.0f, 0.0f));
    BarricadeRig rig = MakeBarricade(game, character, 2);
    for (const char* tag : {"Player", "Untagged", "Fox"}) rig.barricade->OnTriggerEnter(testing::Touching(tag));
    EXPECT_FALSE(rig.barricade->pushObject);
    EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel3Checkpoint));

    // The push, the checkpoint and the sound must all be there straight after the touch, before
    // any frame runs.
    rig.barricade->OnTriggerEnter(testing::Touching("Sword"));
    EXPECT_TRUE(rig.barricade->pushObject);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 3);
    EXPECT_EQ(rig.sound->StartCount(), 2u) << "restarted per piece, heard once";
    RunSeconds(game, 0.2);
    EXPECT_FALSE(rig.barricade->pushObject) << "the push lasts 0.1 s";
    // Six steps of (5, 1) on one kilogram: 0.1 s is five steps and the one that crosses below 0.
    EXPECT_NEAR(rig.plank->Velocity().x, 30.0f, 0.01f);
    EXPECT_NEAR(character.character->GetTransform().Position().x, 0.0f, 0.05f) << "the planks pass through him";
}

TEST(DestructableObjectController, ALaterTouchNeverMovesTheRespawnPointBack) {
    const struct {
        // -1 stands for no stored key at all. The result is the larger of the stored value and 3:
        // 2 is raised to 3, while 4 stays 4.
        int storedKey;
        int keyAfter;
    } cases[] = {{-1, 3}, {0, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 5}};
    for (const auto& c : cases) {
        GameRig game;
        CharacterRig character = AddCharacter(game);
        BarricadeRig rig = MakeBarricade(game, character, 1);
        if (c.storedKey >= 0) game.Prefs().SetInt(save_keys::kLevel3Checkpoint, c.storedKey);
        rig.barricade->OnTriggerEnter(testing::Touching("Sword"));
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), c.keyAfter) << "stored " << c.storedKey;
    }
}

TEST(DestructableObjectController, WithoutPiecesNeitherKeyNorSound) {
    GameRig game;
    CharacterRig character = AddCharacter(game);
    BarricadeRig rig = MakeBarricade(game, character, 0);
    rig.barricade->OnTriggerEnter(testing::Touching("Sword"));
    EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel3Checkpoint));
    EXPECT_EQ(rig.sound->StartCount(), 0u);
    // The push does not depend on the pieces, so it starts even when there are none to break.
    EXPECT_TRUE(rig.barricade->pushObject);
}

TEST(LogsShockwave, KnockedLeftWithARandomKickForAFifthOfASecond) {
    GameRig game;
    game.BeginBatch();
    SceneObject& object = game.CreateObject("Log");
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetGravityScale(0.0f);
    LogsShockwave& log = object.AddComponent<LogsShockwave>();
    game.FinishBatch();
    RunFrames(game, 1);
    // Run directly as a sequence, in place of the wave that would start it. The move flag must be
    // set at once, before the first frame.
    log.StartSequence("MoveLog", log.MoveLog());
    EXPECT_TRUE(log.move);
    Vec2 last = body.Velocity();
    std::vector<float> kicks;
    // The push lasts 0.2 s, about ten steps of 0.02 s. Running 15 steps goes past its end, so the
    // test also sees it stop.
    for (int step = 0; step < 15; ++step) {
        game.RunFrame(0.02);
        const Vec2 change = body.Velocity() - last;
        last = body.Velocity();
        // With gravity off, the velocity changes only in steps that push. Each of those takes 1
        // from x, so even a random kick of 0 upward is not missed.
        if (change != Vec2(0.0f)) {
            EXPECT_NEAR(change.x, -1.0f, 1e-4f);
            kicks.push_back(change.y);
        }
    }
    EXPECT_FALSE(log.move);
    // Ten pushes, give or take one, depending on how the 0.2 s fall between the steps.
    ASSERT_GE(kicks.size(), 9u);
    ASSERT_LE(kicks.size(), 11u);
    for (float kick : kicks) {
        EXPECT_GE(kick, 0.0f);
        EXPECT_LE(kick, 10.0f);
    }
    EXPECT_NE(kicks.front(), kicks.back()) << "a new draw every step";
}

TEST(ShockwaveScript, GrowsEachFrameAndGoesOnTheFirstFramePastTen) {
    GameRig game;
    game.BeginBatch();
    SceneObject& wave = game.CreateObject("Shock Wave");
    // Growth is 0.1 a frame, so x goes 9.75, 9.85, 9.95 and passes 10 at 10.05 in the third frame.
    // z starts at 50, far past ten, and must not make the wave go early.
    wave.GetTransform().SetLocalScale(Vec3(9.75f, 1.0f, 50.0f));
    wave.AddComponent<ShockwaveScript>();
    game.FinishBatch();
    RunFrames(game, 2);
    EXPECT_TRUE(wave.ActiveSelf());
    EXPECT_NEAR(wave.GetTransform().LocalScale().x, 9.95f, 1e-4f);
    EXPECT_NEAR(wave.GetTransform().LocalScale().z, 50.2f, 1e-4f);
    RunFrames(game, 1);
    EXPECT_FALSE(wave.ActiveSelf());
}

}  // namespace
}  // namespace lumivar
