/*
 * Drives the final fight through its three trigger handlers: the rise, the creature's swoop and
 * the hits that kill it. Each test builds the arena with MakeArena, calls OnTriggerEnter by hand
 * with a tagged collision, then steps the game and reads the state of the wired parts. The parts
 * meet through shared objects: the rise activates the attack trigger, the attack steers the
 * follower and the deadly collider, and the death shuts all three down. Delays are checked just
 * before and just after they fall due, so the order of the runs inside a test matters.
 */
#include <gtest/gtest.h>

#include "camera_light/camera_shake.h"
#include "creatures/boss_attack_behaviour.h"
#include "creatures/boss_trigger.h"
#include "creatures/final_boss.h"
#include "creatures/hell_creature_behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "props/logs_shockwave.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddCharacter;
using testing::AddGround;
using testing::AddMusicManager;
using testing::CharacterRig;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// The arena: the character with a sword in hand, the rise trigger, the
// creature (its follower on the character, its hit zone, its deadly
// collider off) with the inactive attack trigger, a log, the camera's shake,
// the overlay and the weather.
struct ArenaRig {
    // These pointers refer to objects that live in the game, so the GameRig must outlive the rig.
    MusicManager* music;
    CharacterRig character;
    SceneObject* sword;
    BossTrigger* rise;
    AnimationController* creatureAnimator;
    HellCreatureBehaviour* follower;
    // Kept beside the component because tests switch the whole object on and off, and the rise and
    // the death do the same.
    SceneObject* attackObject;
    BossAttackBehaviour* attack;
    BoxCollider* deadly;
    FinalBoss* boss;
    SpriteRenderer* creatureSprite;
    LogsShockwave* log;
    SceneObject* prepare;
    SceneObject* finish;
    SceneObject* relocation;
    SceneObject* blizzard;
    SceneObject* fog;
    AnimationController* overlay;
};

// Makes an object without a parent and returns it, so that a caller can chain AddComponent or keep
// its address.
SceneObject& ArenaPoint(Game& game, const char* name, Vec3 at) {
    SceneObject& point = game.CreateObject(name);
    point.GetTransform().SetPosition(at);
    return point;
}

// Music, ground and character come first because later parts refer to them. The rest is created
// and wired between BeginBatch and FinishBatch, so the references are filled in before the batch
// closes. New parts belong inside that span too.
ArenaRig MakeArena(GameRig& game) {
    ArenaRig rig{};
    rig.music = &AddMusicManager(game);
    AddGround(game);
    rig.character = AddCharacter(game, Vec3(0.0f, 1.0f, 0.0f));
    game.BeginBatch();
    // Starts as the character's child, which gives meaning to the later check that the killing hit
    // leaves it without a parent.
    rig.sword = &game.CreateObject("Sword", rig.character.character);
    // The two swoop points are separate objects, so a test can tell the phase of an attack from
    // the follower's target alone.
    rig.prepare = &ArenaPoint(game, "Prepare Attack", Vec3(20.0f, 10.0f, 0.0f));
    rig.finish = &ArenaPoint(game, "Finish Attack", Vec3(-20.0f, 2.0f, 0.0f));
    // Far from the character's start at x = 0 and opposite to the throw, which goes towards
    // negative x. A final x near 100 can therefore only come from being placed there.
    rig.relocation = &ArenaPoint(game, "Relocation", Vec3(100.0f, 1.0f, 0.0f));
    rig.blizzard = &ArenaPoint(game, "Blizzard", Vec3(0.0f));
    rig.fog = &ArenaPoint(game, "Fog", Vec3(0.0f));
    SceneObject& camera = ArenaPoint(game, "Main Camera", Vec3(0.0f, 5.0f, -33.0f));
    CameraShake& shake = camera.AddComponent<CameraShake>();
    rig.overlay = &ArenaPoint(game, "Overlay", Vec3(0.0f)).AddComponent<AnimationController>();

    SceneObject& creature = ArenaPoint(game, "Boss", Vec3(10.0f, 5.0f, 0.0f));
    rig.creatureSprite = &creature.AddComponent<SpriteRenderer>();
    rig.creatureAnimator = &creature.AddComponent<AnimationController>();
    // Off at first, so that finding it enabled after the entry proves the rise switched it on.
    rig.creatureAnimator->SetEnabled(false);
    rig.follower = &creature.AddComponent<HellCreatureBehaviour>();
    // The follower's resting target. An attack replaces it with the prepare and finish points and
    // has to put it back.
    rig.follower->target = rig.character.character->SelfRef();
    BoxCollider& hitZone = creature.AddComponent<BoxCollider>();
    hitZone.SetSize(Vec2(2.0f, 2.0f));
    hitZone.SetTrigger(true);
    // An inactive child, so SplatsOn reads 0 before the first hit. Three hits must leave three
    // active children of this name, more than this one object could supply.
    SceneObject& blood = game.CreateObject("Small Blood", &creature);
    blood.SetActive(false);
    blood.GetTransform().SetLocalPosition(Vec3(0.5f, 0.5f, 0.0f));
    // Has no parent here, yet the test counts it among the creature's children, so the death has
    // to put one there.
    SceneObject& largeBlood = game.CreateObject("Large Blood");
    largeBlood.SetActive(false);
    SceneObject& deadlyObject = game.CreateObject("Boss Death Trigger", &creature);
    rig.deadly = &deadlyObject.AddComponent<BoxCollider>();
    rig.deadly->SetTrigger(true);
    // Off until an attack begins; the swoop test relies on this to see the entry turn it on.
    rig.deadly->SetEnabled(false);

    rig.attackObject = &ArenaPoint(game, "Boss Attack Trigger", Vec3(200.0f, 1.0f, 0.0f));  // entries come from the tests
    // Inactive as the fight begins. The rise test waits for it to be activated, while tests of the
    // attack itself activate it by hand and run a frame before the first entry.
    rig.attackObject->SetActive(false);
    BoxCollider& reach = rig.attackObject->AddComponent<BoxCollider>();
    reach.SetSize(Vec2(4.0f, 4.0f));
    reach.SetTrigger(true);
    rig.attackObject->AddComponent<AudioSource>().SetClip(AudioClip("attack", 1.0));
    rig.attack = &rig.attackObject->AddComponent<BossAttackBehaviour>();
    rig.attack->hellCreatureBehaviour = rig.follower->SelfRef<HellCreatureBehaviour>();
    rig.attack->prepareAttackPoint = rig.prepare->SelfRef();
    rig.attack->finishAttackPoint = rig.finish->SelfRef();
    rig.attack->player = rig.character.character->SelfRef();
    rig.attack->bossDeathTrigger = rig.deadly->SelfRef<Collider>();

    SceneObject& logObject = ArenaPoint(game, "Log", Vec3(30.0f, 1.0f, 0.0f));
    logObject.AddComponent<RigidBody>();
    rig.log = &logObject.AddComponent<LogsShockwave>();

    SceneObject& riseObject = ArenaPoint(game, "Boss Trigger", Vec3(0.0f, 1.0f, 0.0f));
    riseObject.AddComponent<AudioSource>().SetClip(AudioClip("explosion", 1.0));
    // A second source on the same object, so the rising sound is handed over by reference. Its
    // start count shows whether the rise ran twice.
    AudioSource& rising = riseObject.AddComponent<AudioSource>();
    rising.SetClip(AudioClip("rising", 4.0));
    rig.rise = &riseObject.AddComponent<BossTrigger>();
    rig.rise->hellCreatureAnimator = rig.creatureAnimator->SelfRef<AnimationController>();
    rig.rise->playerAnimator = rig.character.animator->SelfRef<AnimationController>();
    rig.rise->risingSound = rising.SelfRef<AudioSource>();
    rig.rise->playerController = rig.character.controller->SelfRef<PlayerController>();
    rig.rise->playerRB2D = rig.character.body->SelfRef<RigidBody>();
    rig.rise->bossAttackTrigger = rig.attackObject->SelfRef();
    rig.rise->logsShockwaves = {rig.log->SelfRef<LogsShockwave>()};

    // Sits on the same object as the follower and the sprite, both of which the death test expects
    // to find disabled.
    rig.boss = &creature.AddComponent<FinalBoss>();
    rig.boss->relocationPoint = rig.relocation->SelfRef();
    rig.boss->player = rig.character.character->SelfRef();
    rig.boss->cameraShake = shake.SelfRef<CameraShake>();
    rig.boss->blizzardEffect = rig.blizzard->SelfRef();
    rig.boss->fogEffect = rig.fog->SelfRef();
    rig.boss->sword = rig.sword->SelfRef();
    rig.boss->UICanvasAnimator = rig.overlay->SelfRef<AnimationController>();
    rig.boss->playerAnimator = rig.character.animator->SelfRef<AnimationController>();
    rig.boss->playerRB2D = rig.character.body->SelfRef<RigidBody>();
    rig.boss->playerController = rig.character.controller->SelfRef<PlayerController>();
    rig.boss->smallBlood = blood.SelfRef();
    rig.boss->largeBlood = largeBlood.SelfRef();
    rig.boss->bossAttack = rig.attack->SelfRef<BossAttackBehaviour>();
    game.FinishBatch();
    // One frame passes before a test calls a handler, so the parts have been through an update
    // with their references in place.
    RunFrames(game, 1);
    return rig;
}

// The velocity set before each step, as the step's gravity leaves it.
void ExpectThrown(const ArenaRig& rig, float x, float y) {
    EXPECT_FLOAT_EQ(rig.character.body->Velocity().x, x);
    // One step of gravity takes 9.81 * 0.02 = 0.1962, so a set speed of 0.2 reads about 0.0038.
    // Had the throw been set only once, three steps would leave about -0.39, so this also proves
    // that it is renewed on each step.
    EXPECT_NEAR(rig.character.body->Velocity().y, y - 9.81f * 0.02f, 1e-3f);
}

// Looks at direct children only and at their own active flag, so inactive templates and deeper
// descendants are not counted.
size_t SplatsOn(const SceneObject& creature, const char* name) {
    size_t count = 0;
    for (size_t i = 0; i < creature.GetTransform().ChildCount(); ++i)
        if (creature.GetTransform().Child(i).Object().Name() == name &&
            creature.GetTransform().Child(i).Object().ActiveSelf())
            ++count;
    return count;
}

TEST(BossTrigger, TheRiseThrowsTheCharacterStartsTheMusicAndArmsTheAttacksOnce) {
    GameRig game;
    ArenaRig rig = MakeArena(game);
    // Taken before the entry, so later waits can be worked out from the moment of the rise
    // whatever number of frames has run since.
    const double start = game.GetTime().GameTime();
    rig.rise->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(rig.creatureAnimator->Enabled());
    EXPECT_TRUE(rig.music->Slot(kFightStartSlot)->IsPlaying());
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 4);
    EXPECT_TRUE(rig.character.animator->IsTriggerSet("Shock Wave"));
    EXPECT_FALSE(rig.character.controller->Enabled());
    EXPECT_TRUE(rig.log->move);
    RunFrames(game, 3);
    ExpectThrown(rig, -15.0f, 0.2f);

    rig.rise->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(rig.rise->risingSound->StartCount(), 1u) << "walking through again does nothing";

    // Runs up to 3.45 s after the entry, less the time already spent. The next waits reach 3.55 s
    // and 4.05 s, which brackets the music at 3.5 s and puts the attacks between the last two
    // checks.
    RunSeconds(game, start + 3.45 - game.GetTime().GameTime());
    EXPECT_FALSE(rig.music->Slot(kFightLoopSlot)->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(rig.music->Slot(kFightLoopSlot)->IsPlaying()) << "the fight loop at 3.5 s";
    EXPECT_FALSE(rig.attackObject->ActiveSelf());
    RunSeconds(game, 0.5);
    EXPECT_TRUE(rig.attackObject->ActiveSelf()) << "the attacks at 4 s";
    EXPECT_FALSE(rig.creatureAnimator->Enabled());
    ExpectThrown(rig, -15.0f, 0.2f);  // until his animation ends it
}

TEST(BossAttackBehaviour, ASwoopOf2Point5SecondsWithTheDeadlyColliderOnOneAtATime) {
    GameRig game;
    ArenaRig rig = MakeArena(game);
    rig.attackObject->SetActive(true);
    RunFrames(game, 1);
    // The tag decides who starts an attack: a fox in the same trigger leaves it idle.
    rig.attack->OnTriggerEnter(Touching("Fox"));
    EXPECT_FALSE(rig.attack->triggered);

    rig.attack->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(rig.deadly->Enabled());
    EXPECT_EQ(rig.follower->target.Get(), rig.prepare);
    // The waits add up to 1.0, 1.55, 2.45 and 2.55 s after the entry. If the second entry at 1.0 s
    // restarted the attack, it would be only 1.55 s old at the last check and the deadly collider
    // would still be on.
    RunSeconds(game, 1.0);
    rig.attack->OnTriggerEnter(Touching("Player"));  // ignored: an attack is under way
    RunSeconds(game, 0.55);
    EXPECT_EQ(rig.follower->target.Get(), rig.finish);
    EXPECT_TRUE(rig.deadly->Enabled());
    RunSeconds(game, 0.9);
    EXPECT_TRUE(rig.deadly->Enabled()) << "on for the whole 2.5 s";
    RunSeconds(game, 0.1);
    EXPECT_FALSE(rig.deadly->Enabled());
    EXPECT_FALSE(rig.attack->triggered);
    EXPECT_EQ(rig.follower->target.Get(), rig.character.character);
    EXPECT_EQ(rig.attackObject->GetComponent<AudioSource>()->StartCount(), 1u) << "the ignored entry started none";

    // Proves that the end of a swoop clears the flag that blocks entries, and not just the
    // collider.
    rig.attack->OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(rig.attack->triggered) << "an entry after the attack starts a new one";
}

TEST(FinalBoss, ThreeHitsKillItAndLaterHitsAreIgnored) {
    GameRig game;
    ArenaRig rig = MakeArena(game);
    SceneObject& creature = rig.boss->Object();
    // Only the sword costs health; the character's own touch leaves it at 3.
    rig.boss->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(rig.boss->bossHealth, 3);

    // The fourth row repeats the third: a hit on the dead boss must neither take health to -1 nor
    // add a fourth splat.
    const struct {
        int healthAfter;
        size_t splatsAfter;
        bool dead;
    } hits[] = {{2, 1, false}, {1, 2, false}, {0, 3, true}, {0, 3, true}};
    for (const auto& hit : hits) {
        // No frame runs between the hits, so the checks see what the handler does at once. That is
        // also why throwPlayer is still set on the fourth hit.
        rig.boss->OnTriggerEnter(Touching("Sword"));
        EXPECT_EQ(rig.boss->bossHealth, hit.healthAfter);
        EXPECT_EQ(SplatsOn(creature, "Small Blood"), hit.splatsAfter);
        EXPECT_TRUE(rig.boss->cameraShake->IsSequenceRunning("ShakeNormal"));
        EXPECT_EQ(rig.boss->throwPlayer, hit.dead);
    }
    EXPECT_EQ(SplatsOn(creature, "Large Blood"), 1u) << "the fourth hit did not die again";
    EXPECT_EQ(rig.music->Slot(kFightEndSlot)->StartCount(), 1u);
    EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel3Checkpoint), 5);
    EXPECT_EQ(game.Prefs().GetInt("Continue"), 22);
    EXPECT_EQ(game.Prefs().GetInt("UnlockedCheckpoints"), 23);
    EXPECT_EQ(rig.sword->GetTransform().Parent(), nullptr);
}

TEST(FinalBoss, TheDeathThrowsPlacesAndHandsControlBackAfterSixSeconds) {
    GameRig game;
    ArenaRig rig = MakeArena(game);
    // Starts a swoop first, so that the death has to cut off an attack in progress rather than
    // find everything already idle.
    rig.attackObject->SetActive(true);
    RunFrames(game, 1);
    rig.attack->OnTriggerEnter(Touching("Player"));
    ASSERT_TRUE(rig.deadly->Enabled());
    // Played by hand because this test skips the rise; otherwise its silence after the death would
    // prove nothing.
    rig.music->Slot(kFightLoopSlot)->Play();
    const double death = game.GetTime().GameTime();
    // All three hits land without a frame between them, so the time stored above is also that of
    // the killing hit.
    for (int i = 0; i < 3; ++i) rig.boss->OnTriggerEnter(Touching("Sword"));
    EXPECT_FALSE(rig.deadly->Enabled()) << "the dead boss's collider stops killing";
    EXPECT_FALSE(rig.attackObject->ActiveSelf());
    EXPECT_FALSE(rig.follower->Enabled()) << "the dead creature follows nobody";
    EXPECT_FALSE(rig.music->Slot(kFightLoopSlot)->IsPlaying());
    EXPECT_TRUE(rig.boss->cameraShake->IsSequenceRunning("ShakeSuper"));
    RunFrames(game, 3);
    ExpectThrown(rig, -45.0f, 0.3f);

    // By 0.52 s the throw must be over and the character placed. Later checks come at about 1.02 s
    // and 6.02 s after the death.
    RunSeconds(game, death + 0.52 - game.GetTime().GameTime());
    EXPECT_FALSE(rig.boss->throwPlayer);
    EXPECT_TRUE(rig.overlay->IsTriggerSet("Boss Death"));
    EXPECT_NEAR(rig.character.character->GetTransform().Position().x, 100.0f, 0.1f) << "placed at rest";
    EXPECT_NEAR(rig.character.body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(rig.blizzard->ActiveSelf());
    EXPECT_FALSE(rig.creatureSprite->Enabled()) << "the dead creature is gone from the arena";
    const Transform& creature = rig.boss->GetTransform();
    // Covers all the children, so the object that carries the deadly collider must be inactive as
    // well as the blood.
    for (size_t i = 0; i < creature.ChildCount(); ++i)
        EXPECT_FALSE(creature.Child(i).Object().ActiveSelf()) << creature.Child(i).Object().Name() << ", its blood too";

    RunSeconds(game, 0.5);
    EXPECT_FALSE(rig.blizzard->ActiveSelf());
    EXPECT_FALSE(rig.fog->ActiveSelf());
    EXPECT_FALSE(rig.sword->ActiveSelf());
    // Control is still withheld at about one second, so the check at 6.02 s sees a real change.
    EXPECT_FALSE(rig.character.controller->Enabled());
    RunSeconds(game, death + 6.02 - game.GetTime().GameTime());
    EXPECT_TRUE(rig.character.controller->Enabled());

    // The death switched this object off. Turning it on again by hand shows that the attack itself
    // refuses, not merely that its trigger is inactive.
    rig.attackObject->SetActive(true);
    rig.attack->OnTriggerEnter(Touching("Player"));
    EXPECT_FALSE(rig.attack->triggered) << "a dead boss never attacks again";
}

}  // namespace
}  // namespace lumivar
