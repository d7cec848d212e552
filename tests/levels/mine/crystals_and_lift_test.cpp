#include <gtest/gtest.h>

#include "levels/mine/crystal2_behaviour.h"
#include "levels/mine/crystal_behaviour.h"
#include "levels/mine/elevator_behaviour.h"
#include "player/player_crystal_wagon_controller.h"
#include "player/player_interaction_manager.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddClipPlayer;
using testing::AddPart;
using testing::AddSound;
using testing::GameRig;
using testing::MakeClip;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// The inventory with the character holding a crystal wagon (the first,
// or with `second` the second), as the crystals find it when a wagon arrives.
struct HoldRig {
    PlayerInteractionManager* inventory;
    PlayerCrystalWagonController* pushing;
    SceneObject* wagon;
    AnimationPlayer* wagonAnimation;
    AnimationController* playerAnimator;
};

HoldRig AddHeldWagon(GameRig& game, bool second = false) {
    SceneObject& character = game.CreateObject("Character");
    SceneObject& wagon = game.CreateObject(second ? "Crystal Wagon 2" : "Crystal Wagon", &character);
    wagon.SetTag("Wagon");
    game.BeginBatch();
    AnimationController& playerAnimator = character.AddComponent<AnimationController>();
    PlayerCrystalWagonController& pushing = character.AddComponent<PlayerCrystalWagonController>();
    PlayerInteractionManager& inventory = character.AddComponent<PlayerInteractionManager>();
    AnimationPlayer& wagonAnimation = wagon.AddComponent<AnimationPlayer>();
    wagonAnimation.AddClip(MakeClip("Roll Away", 1.0f));
    wagonAnimation.AddClip(MakeClip("Activate Reflective Rays", 1.0f));
    game.FinishBatch();
    pushing.SetEnabled(false);
    inventory.playerAnimator = playerAnimator.SelfRef<AnimationController>();
    inventory.crystalWagonController = pushing.SelfRef<PlayerCrystalWagonController>();
    (second ? inventory.crystalWagon2 : inventory.crystalWagon) = wagon.SelfRef();
    (second ? inventory.crystalWagon2Animation : inventory.crystalWagonAnimation) = wagonAnimation.SelfRef<AnimationPlayer>();
    return {&inventory, &pushing, &wagon, &wagonAnimation, &playerAnimator};
}

// Shared by both crystals, whose releases differ only in the clip the wagon plays afterwards. It
// checks immediately, without running a frame, so the release must be complete when the trigger
// handler returns.
void ExpectLetGo(const HoldRig& hold, const char* wagonClip) {
    EXPECT_EQ(hold.wagon->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(hold.pushing->canMove);
    EXPECT_TRUE(hold.playerAnimator->IsTriggerSet("Release Wagon"));
    EXPECT_TRUE(hold.wagonAnimation->IsPlaying(wagonClip));
}

struct LiftRig {
    ElevatorBehaviour* lift;
    AnimationPlayer* ride;
};

// The lift is returned without power and with its ride not playing. The sounds are wired after the
// batch, and one frame then runs so the components have started.
LiftRig AddLift(GameRig& game) {
    SceneObject& object = game.CreateObject("Lift");
    game.BeginBatch();
    AnimationPlayer& ride = object.AddComponent<AnimationPlayer>();
    ride.AddClip(MakeClip("Lift Ride", 7.0f));
    ElevatorBehaviour& lift = object.AddComponent<ElevatorBehaviour>();
    game.FinishBatch();
    lift.start = AddSound(game, "Lift Start").SelfRef<AudioSource>();
    lift.loop = AddSound(game, "Lift Loop").SelfRef<AudioSource>();
    lift.end = AddSound(game, "Lift End").SelfRef<AudioSource>();
    RunFrames(game, 1);
    return {&lift, &ride};
}

TEST(CrystalBehaviour, EveryArrivalOfItsWagonLightsTheCrystalAndLetsGo) {
    GameRig game;
    HoldRig hold = AddHeldWagon(game);
    SceneObject& object = game.CreateObject("Crystal");
    game.BeginBatch();
    AnimationPlayer& glow = object.AddComponent<AnimationPlayer>();
    glow.AddClip(MakeClip("Light Up", 2.0f));
    CrystalBehaviour& crystal = object.AddComponent<CrystalBehaviour>();
    game.FinishBatch();
    crystal.interactionManager = hold.inventory->SelfRef<PlayerInteractionManager>();
    crystal.wagonDragSound = AddSound(game, "Wagon Drag").SelfRef<AudioSource>();
    crystal.wagonIncline = AddSound(game, "Incline").SelfRef<AudioSource>();
    crystal.playerDrop = AddSound(game, "Drop").SelfRef<AudioSource>();
    RunFrames(game, 1);
    crystal.wagonDragSound->Play();

    crystal.OnTriggerEnter(Touching("Player"));
    EXPECT_NE(hold.wagon->GetTransform().Parent(), nullptr) << "only a wagon reaches the crystal";
    SceneObject& otherWagon = game.CreateObject("Crystal Wagon 2");
    otherWagon.SetTag("Wagon");
    crystal.OnTriggerEnter(testing::Entering(otherWagon));
    EXPECT_NE(hold.wagon->GetTransform().Parent(), nullptr) << "the second wagon pulled back here leaves it be";
    EXPECT_FALSE(glow.IsPlaying());

    crystal.OnTriggerEnter(testing::Entering(*hold.wagon));
    EXPECT_TRUE(glow.IsPlaying("Light Up"));
    ExpectLetGo(hold, "Roll Away");
    EXPECT_FALSE(crystal.wagonDragSound->IsPlaying());
    EXPECT_TRUE(crystal.wagonIncline->IsPlaying());
    RunSeconds(game, 0.45);
    EXPECT_FALSE(crystal.playerDrop->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(crystal.playerDrop->IsPlaying());

    crystal.wagonIncline->Stop();
    crystal.OnTriggerEnter(testing::Entering(*hold.wagon));
    EXPECT_TRUE(crystal.wagonIncline->IsPlaying()) << "no state of its own";
}

TEST(Crystal2Behaviour, PowersTheLiftAndSwapsTheMinerFourSecondsAfterTheArrival) {
    GameRig game;
    HoldRig hold = AddHeldWagon(game, true);
    LiftRig lift = AddLift(game);
    SceneObject& object = game.CreateObject("Crystal 2");
    game.BeginBatch();
    AnimationPlayer& glow = object.AddComponent<AnimationPlayer>();
    glow.AddClip(MakeClip("Light Up", 2.0f));
    Crystal2Behaviour& crystal = object.AddComponent<Crystal2Behaviour>();
    game.FinishBatch();
    AnimationPlayer& camera = AddClipPlayer(game, "Main Camera", "Level 2 Puzzle 3 Return FOV", 2.0f);
    SceneObject& miner = game.CreateObject("Miner");
    SceneObject& deadMiner = game.CreateObject("Dead Miner");
    SceneObject& hellPlant = game.CreateObject("Hell Plant");
    deadMiner.SetActive(false);
    hellPlant.SetActive(false);
    crystal.interactionManager = hold.inventory->SelfRef<PlayerInteractionManager>();
    crystal.wagonDragSound = AddSound(game, "Wagon Drag").SelfRef<AudioSource>();
    crystal.wagonIncline = AddSound(game, "Incline").SelfRef<AudioSource>();
    crystal.playerDrop = AddSound(game, "Drop").SelfRef<AudioSource>();
    crystal.elevatorBehaviour = lift.lift->SelfRef<ElevatorBehaviour>();
    crystal.cameraAnimation = camera.SelfRef<AnimationPlayer>();
    crystal.miner = miner.SelfRef();
    crystal.deadMiner = deadMiner.SelfRef();
    crystal.hellPlant = hellPlant.SelfRef();
    crystal.generator = AddSound(game, "Generator").SelfRef<AudioSource>();
    RunFrames(game, 1);

    SceneObject& firstWagon = game.CreateObject("Crystal Wagon");
    firstWagon.SetTag("Wagon");
    crystal.OnTriggerEnter(testing::Entering(firstWagon));
    EXPECT_FALSE(lift.lift->generatorActive) << "only the second wagon powers it";

    crystal.OnTriggerEnter(testing::Entering(*hold.wagon));
    ExpectLetGo(hold, "Activate Reflective Rays");
    EXPECT_TRUE(lift.lift->generatorActive);
    EXPECT_TRUE(crystal.generator->IsPlaying());

    RunSeconds(game, 1.95);
    EXPECT_FALSE(camera.IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(camera.IsPlaying("Level 2 Puzzle 3 Return FOV"));
    RunSeconds(game, 1.9);
    EXPECT_TRUE(miner.ActiveSelf());
    RunSeconds(game, 0.1);
    EXPECT_FALSE(miner.ActiveSelf());
    EXPECT_TRUE(deadMiner.ActiveSelf());
    EXPECT_TRUE(hellPlant.ActiveSelf());
}

// Tries the lift without power, with power but the wrong tag, and then properly, before following
// one ride to the top. It runs for two saves, because the recorded progress depends on what was
// unlocked before.
TEST(ElevatorBehaviour, RidesOnceAfterPowerAndRecordsTheTopSevenSecondsLater) {
    struct Case {
        const char* what;
        int unlockedBefore;
        int unlockedAfter;
    };
    // The unlocked count is raised but never lowered: 15 becomes 17, while 20 stays 20.
    const Case cases[] = {{"first time up", 15, 17}, {"been further", 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, c.unlockedBefore);
        LiftRig rig = AddLift(game);

        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_FALSE(rig.ride->IsPlaying()) << "no power yet";
        // An entry without power must not use up the single ride.
        EXPECT_FALSE(rig.lift->triggered);

        rig.lift->generatorActive = true;
        rig.lift->OnTriggerEnter(Touching("Wagon"));
        EXPECT_FALSE(rig.ride->IsPlaying());
        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_TRUE(rig.ride->IsPlaying());
        EXPECT_TRUE(rig.lift->start->IsPlaying());
        // Compared after the second entry, since a restarted sound would still count as playing
        // and only the number of starts gives it away.
        const uint32_t starts = rig.lift->start->StartCount();

        RunSeconds(game, 1.0);
        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_EQ(rig.lift->start->StartCount(), starts) << "one ride only";

        // 1.0 + 1.05 = 2.05 s into the ride, by which time the loop sound has to be running.
        RunSeconds(game, 1.05);
        EXPECT_TRUE(rig.lift->loop->IsPlaying());
        RunSeconds(game, 4.9);
        // At 6.95 s nothing is saved yet; the next 0.1 s passes the seven-second mark, where the
        // checkpoint is written and the loop gives way to the end sound.
        EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel2Checkpoint));
        RunSeconds(game, 0.1);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), c.unlockedAfter);
        // The continue point and the level checkpoint are the same in both cases, even for a save
        // that had already got further.
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 16);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel2Checkpoint), 5);
        EXPECT_FALSE(rig.lift->loop->IsPlaying());
        EXPECT_TRUE(rig.lift->end->IsPlaying());
    }
}

}  // namespace
}  // namespace lumivar
