/*
 * Checks forest animals that react when the character enters their trigger or when they are sent
 * off. The deer, the doe and the raven group are driven through OnTriggerEnter with collisions
 * made by Entering, while the lone raven is started by a direct FlyAway call. The raven tests then
 * step the game and compare positions with speed times elapsed time. AddRaven and AddRavens give
 * the birds clips and cries longer than the flights, so a sound or clip that stops or restarts can
 * be noticed.
 */
#include <gtest/gtest.h>

#include "creatures/deer_behaviour.h"
#include "creatures/female_deer.h"
#include "creatures/raven_fly_away.h"
#include "creatures/raven_group_behaviour.h"
#include "platform/core/math.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddPart;
using testing::AddSound;
using testing::GameRig;
using testing::MakeClip;
using testing::RunFrames;
using testing::RunSeconds;

// The object is optional: without one the collision carries only its tag, which is enough for the
// raven group.
Collision Entering(const char* tag, SceneObject* object = nullptr) {
    Collision c;
    c.tag = tag;
    if (object != nullptr) c.object = object->SelfRef();
    return c;
}

TEST(ForestDeer, TheDeerAndTheDoeReactToTheFirstEntryOfTheCharacterOnly) {
    GameRig game;
    AnimationController& puzzle = AddPart<AnimationController>(game, "Puzzle1");
    DeerBehaviour& deer = AddPart<DeerBehaviour>(game, "Deer");
    deer.puzzle1Animator = puzzle.SelfRef<AnimationController>();
    deer.deerRunningSound = AddSound(game, "DeerRun").SelfRef<AudioSource>();
    FemaleDeer& doe = AddPart<FemaleDeer>(game, "Doe");
    doe.playerHitSound = AddSound(game, "DoeHit").SelfRef<AudioSource>();
    SceneObject& character = game.CreateObject("Character");
    AnimationController& characterAnimator = character.AddComponent<AnimationController>();
    // Has no animator of its own, so the doe can only set the trigger on the character by looking
    // further up the hierarchy.
    SceneObject& limb = game.CreateObject("Arm", &character);
    SceneObject& stone = game.CreateObject("Stone");
    // Gives the stone an animator, so a reaction to the wrong tag would have somewhere to show.
    stone.AddComponent<AnimationController>();
    RunFrames(game, 1);

    deer.OnTriggerEnter(Entering("Untagged", &stone));
    doe.OnTriggerEnter(Entering("Untagged", &stone));
    EXPECT_FALSE(puzzle.IsTriggerSet("Deer"));
    EXPECT_FALSE(stone.GetComponent<AnimationController>()->IsTriggerSet("DeerHit"));

    deer.OnTriggerEnter(Entering("Player", &limb));
    doe.OnTriggerEnter(Entering("Player", &limb));  // a limb reaches his controller
    EXPECT_TRUE(puzzle.IsTriggerSet("Deer"));
    EXPECT_TRUE(characterAnimator.IsTriggerSet("DeerHit"));
    EXPECT_TRUE(deer.deerRunning);
    EXPECT_TRUE(doe.deerHitPlayer);

    // Clears what the first entry set; otherwise a trigger left over could not be told from one
    // set again.
    puzzle.ResetTrigger("Deer");
    characterAnimator.ResetTrigger("DeerHit");
    deer.OnTriggerEnter(Entering("Player", &character));
    doe.OnTriggerEnter(Entering("Player", &character));
    EXPECT_FALSE(puzzle.IsTriggerSet("Deer"));
    EXPECT_FALSE(characterAnimator.IsTriggerSet("DeerHit"));
    // Counts starts rather than asking whether the sound plays, because a restart would look the
    // same as one long sound.
    EXPECT_EQ(deer.deerRunningSound->StartCount(), 1u);
    EXPECT_EQ(doe.playerHitSound->StartCount(), 1u);
}

struct RavenRig {
    RavenGroupBehaviour* group;
    SceneObject* raven1;
    SceneObject* raven2;
};

SceneObject& AddRaven(GameRig& game, const char* name, Vec3 position, float zDegrees) {
    SceneObject& raven = game.CreateObject(name);
    raven.GetTransform().SetPosition(position);
    // The turn about z decides which way the bird's own y axis points, and with it the direction
    // of its climb. Its z axis stays the world's.
    raven.GetTransform().SetRotation(QuatFromZDegrees(zDegrees));
    game.BeginBatch();
    AnimationPlayer& animation = raven.AddComponent<AnimationPlayer>();
    animation.AddClip(MakeClip("Perch", 1.0f));
    AudioSource& cry = raven.AddComponent<AudioSource>();
    // Ten seconds outlast the flights tested here, so a cry that has started is still playing
    // whenever it is checked.
    cry.SetClip(AudioClip(std::string(name) + " cry", 10.0));
    game.FinishBatch();
    return raven;
}

RavenRig AddRavens(GameRig& game) {
    SceneObject& raven1 = AddRaven(game, "Raven1", Vec3(0.0f), 0.0f);
    SceneObject& raven2 = AddRaven(game, "Raven2", Vec3(0.0f), 90.0f);  // its local y is the world's -x
    // The flight clip, longer than the test, so a restart would show.
    for (SceneObject* raven : {&raven1, &raven2}) {
        auto fly = MakeClip("Fly", 10.0f);
        raven->GetComponent<AnimationPlayer>()->SetClip(fly);
    }
    SceneObject& object = game.CreateObject("Ravens");
    game.BeginBatch();
    object.AddComponent<AudioSource>().SetClip(AudioClip("wings", 10.0));
    // The rig leaves ravenGroupSound alone, yet the test reads it, so the group must have found
    // the source on its own object by the time it is used.
    RavenGroupBehaviour& group = object.AddComponent<RavenGroupBehaviour>();
    group.raven1 = raven1.SelfRef();
    group.raven2 = raven2.SelfRef();
    game.FinishBatch();
    RunFrames(game, 1);
    return {&group, &raven1, &raven2};
}

TEST(RavenGroupBehaviour, TakeOffAtZeroSecondCryAtHalfASecondGoneAtFourAndAHalf) {
    GameRig game;
    RavenRig rig = AddRavens(game);
    AudioSource& cry1 = *rig.raven1->GetComponent<AudioSource>();
    AudioSource& cry2 = *rig.raven2->GetComponent<AudioSource>();

    rig.group->OnTriggerEnter(Entering("Player"));
    EXPECT_TRUE(rig.group->ravenGroupSound->IsPlaying());
    EXPECT_TRUE(cry1.IsPlaying());
    EXPECT_FALSE(cry2.IsPlaying());

    // The second cry is silent at 0.45 s and heard at 0.55 s, which brackets the half second. The
    // next wait completes one second of flight.
    RunSeconds(game, 0.45);
    EXPECT_FALSE(cry2.IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(cry2.IsPlaying());

    // One second of flight: each along its own axes, the second faster.
    RunSeconds(game, 0.45);
    const Vec3 flown1 = rig.raven1->GetTransform().Position();
    const Vec3 flown2 = rig.raven2->GetTransform().Position();
    EXPECT_NEAR(flown1.y, 3.0f, 0.1f);
    EXPECT_NEAR(flown1.z, 9.0f, 0.2f);
    // The second raven is turned by 90 degrees, so its climb of 3.75 in a second appears as -3.75
    // on the world's x. The turn leaves z alone, hence the plain 12.5.
    EXPECT_NEAR(flown2.x, -3.75f, 0.1f);
    EXPECT_NEAR(flown2.z, 12.5f, 0.25f);
    const AnimationPlayer& animation = *rig.raven1->GetComponent<AnimationPlayer>();
    EXPECT_EQ(animation.PlayingClipName(), "Fly");
    // A clip restarted on each frame would stay near 0 here instead of reaching 1.
    EXPECT_NEAR(animation.Time(), 1.0, 0.05) << "the clip runs on while they fly";

    // Brings the total to 4.45 s, with the ravens still there; the next tenth passes 4.5 s and all
    // three objects must be inactive.
    RunSeconds(game, 3.45);
    EXPECT_TRUE(rig.raven1->ActiveSelf());
    RunSeconds(game, 0.1);
    EXPECT_FALSE(rig.raven1->ActiveSelf());
    EXPECT_FALSE(rig.raven2->ActiveSelf());
    EXPECT_FALSE(rig.group->Object().ActiveSelf());
}

TEST(RavenFlyAway, FliesOnAlongItsOwnAxesOnceSentOff) {
    GameRig game;
    SceneObject& raven = AddRaven(game, "Raven", Vec3(1.0f, 2.0f, 0.0f), 0.0f);
    raven.GetComponent<AnimationPlayer>()->SetClip(MakeClip("Fly", 10.0f));
    game.BeginBatch();
    RavenFlyAway& flyAway = raven.AddComponent<RavenFlyAway>();
    game.FinishBatch();
    RunSeconds(game, 1.0);
    EXPECT_EQ(raven.GetTransform().Position(), Vec3(1.0f, 2.0f, 0.0f)) << "it waits for the opening";

    flyAway.FlyAway();
    RunSeconds(game, 2.0);

    EXPECT_TRUE(raven.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(raven.GetComponent<AnimationPlayer>()->IsPlaying("Fly"));
    // Two seconds of flight add 12 to the starting height of 2, which is 6 per second; z grows by
    // 3 per second from 0.
    EXPECT_NEAR(raven.GetTransform().Position().y, 2.0f + 12.0f, 0.2f);
    EXPECT_NEAR(raven.GetTransform().Position().z, 6.0f, 0.1f);
}

}  // namespace
}  // namespace lumivar
