#include <gtest/gtest.h>

#include "levels/mine/crystal2_behaviour.h"
#include "levels/mine/crystal_behaviour.h"
#include "levels/mine/elevator_behaviour.h"
#include "shell/save_keys.h"
#include "tests/shell/game_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddClipPlayer;
using testing::AddPart;
using testing::AddSound;
using testing::GameRig;
using testing::MakeClip;
using testing::RunFrames;
using testing::RunSeconds;

Collision Touching(const char* tag) {
    Collision c;
    c.tag = tag;
    return c;
}

// Stands in for the inventory, which the crystals reach by operation name.
class InventoryStandIn : public Behaviour {
public:
    int firstReleases = 0;
    int secondReleases = 0;
    static void Describe(TypeInfo<InventoryStandIn>& t) {
        t.Operation("ReleaseCrystalWagon", &InventoryStandIn::ReleaseCrystalWagon);
        t.Operation("ReleaseSecondCrystalWagon", &InventoryStandIn::ReleaseSecondCrystalWagon);
    }
    void ReleaseCrystalWagon() { ++firstReleases; }
    void ReleaseSecondCrystalWagon() { ++secondReleases; }
};

struct LiftRig {
    ElevatorBehaviour* lift;
    AnimationPlayer* ride;
};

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

TEST(CrystalBehaviour, EveryWagonArrivalLightsTheCrystalAndLetsGo) {
    GameRig game;
    game.Types().Register<InventoryStandIn>("InventoryStandIn");
    InventoryStandIn& inventory = AddPart<InventoryStandIn>(game, "Inventory");
    SceneObject& object = game.CreateObject("Crystal");
    game.BeginBatch();
    AnimationPlayer& glow = object.AddComponent<AnimationPlayer>();
    glow.AddClip(MakeClip("Light Up", 2.0f));
    CrystalBehaviour& crystal = object.AddComponent<CrystalBehaviour>();
    game.FinishBatch();
    crystal.interactionManager = inventory.SelfRef<Behaviour>();
    crystal.wagonDragSound = AddSound(game, "Wagon Drag").SelfRef<AudioSource>();
    crystal.wagonIncline = AddSound(game, "Incline").SelfRef<AudioSource>();
    crystal.playerDrop = AddSound(game, "Drop").SelfRef<AudioSource>();
    RunFrames(game, 1);
    crystal.wagonDragSound->Play();

    crystal.OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(inventory.firstReleases, 0);

    crystal.OnTriggerEnter(Touching("Wagon"));
    EXPECT_TRUE(glow.IsPlaying("Light Up"));
    EXPECT_EQ(inventory.firstReleases, 1);
    EXPECT_FALSE(crystal.wagonDragSound->IsPlaying());
    EXPECT_TRUE(crystal.wagonIncline->IsPlaying());
    RunSeconds(game, 0.45);
    EXPECT_FALSE(crystal.playerDrop->IsPlaying());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(crystal.playerDrop->IsPlaying());

    crystal.OnTriggerEnter(Touching("Wagon"));
    EXPECT_EQ(inventory.firstReleases, 2) << "no state of its own";
}

TEST(Crystal2Behaviour, PowersTheLiftAndSwapsTheMinerFourSecondsAfterTheArrival) {
    GameRig game;
    game.Types().Register<InventoryStandIn>("InventoryStandIn");
    InventoryStandIn& inventory = AddPart<InventoryStandIn>(game, "Inventory");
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
    crystal.interactionManager = inventory.SelfRef<Behaviour>();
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

    crystal.OnTriggerEnter(Touching("Wagon"));
    EXPECT_EQ(inventory.secondReleases, 1);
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

TEST(ElevatorBehaviour, RidesOnceAfterPowerAndRecordsTheTopSevenSecondsLater) {
    struct Case {
        const char* what;
        int unlockedBefore;
        int unlockedAfter;
    };
    const Case cases[] = {{"first time up", 15, 17}, {"been further", 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, c.unlockedBefore);
        LiftRig rig = AddLift(game);

        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_FALSE(rig.ride->IsPlaying()) << "no power yet";
        EXPECT_FALSE(rig.lift->triggered);

        rig.lift->generatorActive = true;
        rig.lift->OnTriggerEnter(Touching("Wagon"));
        EXPECT_FALSE(rig.ride->IsPlaying());
        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_TRUE(rig.ride->IsPlaying());
        EXPECT_TRUE(rig.lift->start->IsPlaying());
        const uint32_t starts = rig.lift->start->StartCount();

        RunSeconds(game, 1.0);
        rig.lift->OnTriggerEnter(Touching("Player"));
        EXPECT_EQ(rig.lift->start->StartCount(), starts) << "one ride only";

        RunSeconds(game, 1.05);
        EXPECT_TRUE(rig.lift->loop->IsPlaying());
        RunSeconds(game, 4.9);
        EXPECT_FALSE(game.Prefs().HasKey(save_keys::kLevel2Checkpoint));
        RunSeconds(game, 0.1);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kUnlockedCheckpoints), c.unlockedAfter);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kContinue), 16);
        EXPECT_EQ(game.Prefs().GetInt(save_keys::kLevel2Checkpoint), 5);
        EXPECT_FALSE(rig.lift->loop->IsPlaying());
        EXPECT_TRUE(rig.lift->end->IsPlaying());
    }
}

}  // namespace
}  // namespace lumivar
