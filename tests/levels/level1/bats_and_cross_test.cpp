/*
 * Tests the church puzzle: bats sent to the cross, the cross itself, and the end trigger that
 * completes it. AddChurch wires the parts together, and the tests then call OnTriggerEnter
 * directly with a tagged collider, so no body has to move. The bat trigger raises a count held by
 * the puzzle, and the cross reads that count to choose between killing the character and putting
 * out the fire. Completion is kept outside the scene objects, which lets the last test build the
 * church twice in one game.
 */
#include <gtest/gtest.h>

#include "camera_light/lumivar_light_follow_player.h"
#include "creatures/bat_trigger.h"
#include "levels/level1/puzzle3_behaviour.h"
#include "levels/level1/puzzle3_cross_trigger.h"
#include "levels/level1/puzzle3_end_behaviour.h"
#include "tests/levels/level1/forest_rig.h"
#include "tests/player/death_rig.h"

namespace lumivar {
namespace {

using testing::AddDeathRig;
using testing::AddMainCamera;
using testing::AddPart;
using testing::ClipStarts;
using testing::DeathRig;
using testing::Touching;
using testing::GameRig;
using testing::Ragdolls;
using testing::RunFrames;
using testing::RunSeconds;
using testing::TriggersFired;

// The church: the puzzle with its fire and sound, one bat trigger, the cross
// with its ray and the berry in the character's hand, and the completion.
struct ChurchRig {
    // The pointers refer to objects of the GameRig passed to AddChurch and are valid only while it
    // lives.
    DeathRig death;
    Puzzle3Behaviour* puzzle;
    ParticleSystem* fire;
    BatTrigger* bat;
    Puzzle3CrossTrigger* cross;
    SpriteRenderer* ray;
    SceneObject* berry;
    Puzzle3EndBehaviour* end;
    SceneObject* light;
    SceneObject* oldBat;
    SceneObject* newBat;
};

// Builds the puzzle first, since the bat trigger, the cross and the end all take references to it
// or its animator. It can be called more than once on the same game, and each call returns its own
// set of parts.
ChurchRig AddChurch(GameRig& game) {
    DeathRig death = AddDeathRig(game);
    AddMainCamera(game);

    ParticleSystem& fire = AddPart<ParticleSystem>(game, "ChurchFire");
    SceneObject& object = game.CreateObject("Puzzle3");
    game.BeginBatch();
    object.AddComponent<AnimationController>();
    object.AddComponent<AudioSource>().SetClip(AudioClip("fire out", 3.0));
    Puzzle3Behaviour& puzzle = object.AddComponent<Puzzle3Behaviour>();
    puzzle.churchFire = fire.SelfRef<ParticleSystem>();
    game.FinishBatch();

    BatTrigger& bat = AddPart<BatTrigger>(game, "BatTrigger1");
    bat.puzzle3Behaviour = puzzle.SelfRef<Puzzle3Behaviour>();
    bat.AnimationToTrigger = "Bat1";

    SceneObject& berry = game.CreateObject("PlayerBerry", death.character.character);
    // Placed off the character's origin, so a berry that lost its world position when dropped
    // would show up as moved.
    berry.GetTransform().SetLocalPosition(Vec3(0.5f, 0.25f, 0.0f));
    game.BeginBatch();
    RigidBody& berryBody = berry.AddComponent<RigidBody>();
    berryBody.SetBodyType(BodyType::Kinematic);
    // In the hand the berry is kinematic and not simulated. Becoming dynamic is how the tests
    // recognise a drop.
    berryBody.SetSimulated(false);
    game.FinishBatch();
    SpriteRenderer& ray = AddPart<SpriteRenderer>(game, "GodRay");
    Puzzle3CrossTrigger& cross = AddPart<Puzzle3CrossTrigger>(game, "Cross");
    cross.deathManager = death.deathManager->SelfRef<DeathManager>();
    cross.puzzle3 = puzzle.SelfRef<Puzzle3Behaviour>();
    cross.godRay = ray.SelfRef<SpriteRenderer>();
    cross.playerBerry = berry.SelfRef();

    SceneObject& light = game.CreateObject("LumivarLight");
    SceneObject& waypoint = game.CreateObject("LL_2");
    waypoint.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
    SceneObject& oldBat = game.CreateObject("BatOnCross");
    SceneObject& newBat = game.CreateObject("BatFlying");
    // The two bats start in opposite states, so completion has to change both.
    newBat.SetActive(false);
    Puzzle3EndBehaviour& end = AddPart<Puzzle3EndBehaviour>(game, "Puzzle3End");
    end.LL_2 = waypoint.SelfRef();
    end.LumivarLight = light.SelfRef();
    end.batsToDisable = {oldBat.SelfRef()};
    end.batsToEnable = {newBat.SelfRef()};
    end.puzzle3Animator = object.GetComponent<AnimationController>()->SelfRef<AnimationController>();
    RunFrames(game, 1);
    return {death, &puzzle, &fire, &bat, &cross, &ray, &berry, &end, &light, &oldBat, &newBat};
}

// Each call counts as one bat, with no need to leave the trigger in between.
void SendBats(ChurchRig& rig, int bats) {
    for (int i = 0; i < bats; ++i) rig.bat->OnTriggerEnter(Touching("Player"));
}

TEST(BatsAndCross, TheBatCountDecidesWhatTheCrossDoes) {
    struct Case {
        int bats;
        bool kills;
        bool fireOut;
        int narrowings;
    };
    // The limit lies between 3 and 4: three bats still kill, four put the fire out, and a fifth
    // changes nothing more.
    const Case cases[] = {{0, true, false, 0}, {3, true, false, 0}, {4, false, true, 1}, {5, false, true, 1}};
    for (const Case& c : cases) {
        GameRig game;
        ChurchRig rig = AddChurch(game);
        // A different tag enters first. The count and the animation trigger must still match
        // c.bats, so this entry may not add to either.
        rig.bat->OnTriggerEnter(Touching("Boar"));
        SendBats(rig, c.bats);

        rig.cross->OnTriggerEnter(Touching("Player"));
        RunFrames(game, 1);

        EXPECT_EQ(rig.puzzle->batsOnCrossCount, c.bats) << "one per entry of the character";
        EXPECT_EQ(TriggersFired(game, "Bat1"), c.bats);
        // A ragdoll is the sign that the character died. It is looked for after a frame has run.
        EXPECT_EQ(Ragdolls(game).size(), c.kills ? 1u : 0u) << c.bats << " bats";
        EXPECT_EQ(rig.ray->color == Color(1.0f, 0.0f, 0.0f, 1.0f), c.kills);
        EXPECT_EQ(rig.fire->IsPlaying(), !c.fireOut);
        EXPECT_EQ(ClipStarts(game, "Puzzle3DecreaseFOV"), c.narrowings);
        // The puzzle's only clip is the one for the fire going out, so one start goes with the
        // fire and none with a death.
        EXPECT_EQ(rig.puzzle->GetComponent<AudioSource>()->StartCount(), c.fireOut ? 1u : 0u);
    }
}

TEST(BatsAndCross, WithFourBatsTheCrossDropsTheBerryWhereItIsOrDoesNothingWithoutIt) {
    GameRig game;
    ChurchRig rig = AddChurch(game);
    SendBats(rig, 4);
    // World position, taken while the berry still hangs on the character. It must be the same once
    // the parent is gone.
    const Vec3 inHand = rig.berry->GetTransform().Position();

    rig.cross->OnTriggerEnter(Touching("Player"));

    EXPECT_EQ(rig.berry->GetTransform().Parent(), nullptr);
    EXPECT_EQ(rig.berry->GetTransform().Position(), inHand);
    EXPECT_TRUE(rig.berry->GetComponent<RigidBody>()->IsDynamic());

    GameRig empty;
    ChurchRig without = AddChurch(empty);
    SendBats(without, 4);
    // An inactive berry means the character does not carry it. The cross then leaves parent and
    // body type as they were, and four bats still prevent the death.
    without.berry->SetActive(false);
    without.cross->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(without.berry->GetTransform().Parent(), &without.death.character.character->GetTransform());
    EXPECT_FALSE(without.berry->GetComponent<RigidBody>()->IsDynamic());
    EXPECT_TRUE(Ragdolls(empty).empty());
}

TEST(BatsAndCross, AnyColliderCompletesThePuzzleButOnlyTheCharacterAtWaypointZeroMovesTheLight) {
    struct Case {
        const char* tag;
        int waypoint;
        bool glides;
    };
    // The first two rows each break one condition for the light, the wrong tag or a waypoint other
    // than 0. The last row meets both.
    for (const Case c : {Case{"Boar", 0, false}, Case{"Player", -1, false}, Case{"Player", 0, true}}) {
        GameRig game;
        ChurchRig rig = AddChurch(game);
        // The accessor returns a reference, so this sets the class-wide value before the end
        // trigger reads it.
        LumivarLightFollowPlayer::lumivarLightCheckpoint(game) = c.waypoint;

        rig.end->OnTriggerEnter(Touching(c.tag));
        RunSeconds(game, 5.1);
        const float x = rig.light->GetTransform().Position().x;
        // The waypoint moves on after the glide has had 5.1 seconds. A glide still running would
        // follow it towards 200, so an unchanged x shows that it has ended.
        rig.end->LL_2->GetTransform().SetPosition(Vec3(200.0f, 0.0f, 0.0f));
        RunSeconds(game, 1.0);

        EXPECT_TRUE(Puzzle3CrossTrigger::checkpointReached(game)) << c.tag;
        EXPECT_FALSE(rig.end->puzzle3Animator->Enabled());
        EXPECT_FALSE(rig.oldBat->ActiveSelf());
        EXPECT_TRUE(rig.newBat->ActiveSelf());
        // The waypoint number goes from 0 to 1 only when the light glides. In the other rows it
        // keeps its value, even though the puzzle is completed.
        EXPECT_EQ(LumivarLightFollowPlayer::lumivarLightCheckpoint(game), c.glides ? 1 : c.waypoint);
        EXPECT_EQ(rig.light->GetTransform().Position().x, x);
        if (c.glides) {
            // Within one unit of the waypoint's first place at x = 100.
            EXPECT_GT(x, 99.0f);
        } else {
            EXPECT_EQ(x, 0.0f);
        }
    }
}

TEST(BatsAndCross, AfterCompletionAReloadFindsTheCrossHarmlessAndTheViewLeftAlone) {
    GameRig game;
    ChurchRig before = AddChurch(game);
    before.puzzle->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(ClipStarts(game, "Puzzle3IncreaseFOV"), 1);
    before.puzzle->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(ClipStarts(game, "Puzzle3IncreaseFOV"), 1) << "once";
    before.end->OnTriggerEnter(Touching("Player"));

    // The scene's objects again, as a death reloads them; the class-wide flag survives.
    ChurchRig after = AddChurch(game);
    // No bats are sent to this second church. Without the surviving flag, a count of 0 would turn
    // the ray red and kill the character, as the first row of the bat count test shows.
    after.puzzle->OnTriggerEnter(Touching("Player"));
    after.cross->OnTriggerEnter(Touching("Player"));
    RunFrames(game, 1);

    // The count covers the whole game, so the 1 left from the first church means the second
    // started no clip.
    EXPECT_EQ(ClipStarts(game, "Puzzle3IncreaseFOV"), 1);
    EXPECT_TRUE(Ragdolls(game).empty());
    EXPECT_NE(after.ray->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace lumivar
