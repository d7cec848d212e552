#include <gtest/gtest.h>

#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camera_follow.h"
#include "platform/input/input_system.h"
#include "player/player_death_timer.h"
#include "props/log_bridge_behaviour.h"
#include "props/wagon_controller.h"
#include "props/wagon_slope_trigger.h"
#include "shell/save_keys.h"
#include "tests/player/player_rig.h"
#include "tests/support/parts.h"

namespace lumivar {
namespace {

using testing::AddPart;
using testing::AddSound;
using testing::GameRig;
using testing::PlayedSounds;
using testing::RunFrames;
using testing::RunSeconds;

// The wagon at rest with its controller wired, the character lying in it.
struct RideRig {
    WagonController* wagon;
    RigidBody* wagonBody;
    AnimationController* wagonAnimator;
    AnimationController* playerAnimator;
    AnimationController* chapterText;
    RigidBody* playerBody;
    SceneObject* player;
    SceneObject* destination;
    CameraFollow* follow;
    ButterflyFollowPlayer* butterfly;
    PlayerDeathTimer* deathTimer;
};

// Builds a ride that has not begun: both bodies are kinematic, and the camera, butterfly, death
// timer and wagon animator are disabled. Tests that start later in the story set canMove or the
// body type themselves. The result holds raw pointers to objects created in the game, so it must
// not be used after the game is gone.
RideRig AddRide(GameRig& game) {
    SceneObject& player = game.CreateObject("Character");
    player.SetTag("Player");
    game.BeginBatch();
    RigidBody& playerBody = player.AddComponent<RigidBody>();
    playerBody.SetBodyType(BodyType::Kinematic);
    AnimationController& playerAnimator = player.AddComponent<AnimationController>();
    PlayerDeathTimer& deathTimer = player.AddComponent<PlayerDeathTimer>();
    deathTimer.SetEnabled(false);
    game.FinishBatch();

    SceneObject& destination = game.CreateObject("Destination");
    destination.GetTransform().SetPosition(Vec3(40.0f, -6.0f, 0.0f));
    CameraFollow& follow = AddPart<CameraFollow>(game, "Main Camera");
    follow.SetEnabled(false);
    ButterflyFollowPlayer& butterfly = AddPart<ButterflyFollowPlayer>(game, "Butterfly");
    butterfly.SetEnabled(false);

    SceneObject& wagonObject = game.CreateObject("Wagon");
    wagonObject.SetTag("Wagon");
    game.BeginBatch();
    RigidBody& wagonBody = wagonObject.AddComponent<RigidBody>();
    wagonBody.SetBodyType(BodyType::Kinematic);
    // With no gravity, falling stays out of the tests about rolling; those that need a fall set
    // the scale to 1.
    wagonBody.SetGravityScale(0.0f);
    AnimationController& wagonAnimator = wagonObject.AddComponent<AnimationController>();
    wagonAnimator.SetEnabled(false);
    WagonController& wagon = wagonObject.AddComponent<WagonController>();
    game.FinishBatch();

    AnimationController& chapterText = AddPart<AnimationController>(game, "Chapter Title");
    wagon.chapterTextAnimator = chapterText.SelfRef<AnimationController>();
    wagon.playerAnimator = playerAnimator.SelfRef<AnimationController>();
    wagon.rockAnimation = testing::AddClipPlayer(game, "Rock", "Rock Falls").SelfRef<AnimationPlayer>();
    wagon.player = player.SelfRef();
    wagon.playerDestination = destination.SelfRef();
    wagon.cameraFollow = follow.SelfRef<CameraFollow>();
    wagon.playerRB = playerBody.SelfRef<RigidBody>();
    wagon.butterflyFollowPlayer = butterfly.SelfRef<ButterflyFollowPlayer>();
    wagon.playerDeathTimer = deathTimer.SelfRef<PlayerDeathTimer>();
    wagon.wagonSmoke = AddPart<ParticleSystem>(game, "Wagon Smoke").SelfRef<ParticleSystem>();
    wagon.fall1 = AddSound(game, "Fall 1").SelfRef<AudioSource>();
    wagon.fall2 = AddSound(game, "Fall 2").SelfRef<AudioSource>();
    wagon.fall3 = AddSound(game, "Fall 3").SelfRef<AudioSource>();
    wagon.wagonDragSound = AddSound(game, "Wagon Drag").SelfRef<AudioSource>();
    RunFrames(game, 1);
    return {&wagon, &wagonBody, &wagonAnimator, &playerAnimator, &chapterText, &playerBody, &player, &destination,
            &follow, &butterfly, &deathTimer};
}

InputSystem& Input(Game& game) { return *game.FindModule<InputSystem>(); }

// Press and release get a frame each, so the key is held for one frame and then let go. That costs
// two frames, about 0.033 s, which the timings of the callers have to allow for.
void HoldKeyForAFrame(Game& game) {
    Input(game).PressKey(Key::Space);
    RunFrames(game, 1);
    Input(game).ReleaseKey(Key::Space);
    RunFrames(game, 1);
}

TEST(WagonController, InputBeforeTheOpeningEndsDoesNothingAndTheFirstAfterItStandsHimUpOnce) {
    GameRig game;
    RideRig rig = AddRide(game);

    HoldKeyForAFrame(game);
    // Three seconds is longer than getting up takes, so an input wrongly accepted during the
    // opening would show as canMove by now.
    RunSeconds(game, 3.0);
    EXPECT_FALSE(rig.wagon->canMove);
    EXPECT_EQ(game.TraceText().find("Hide Text"), std::string::npos);

    rig.wagon->detectStartInput = true;  // the opening's last event
    HoldKeyForAFrame(game);
    EXPECT_FALSE(rig.wagon->detectStartInput);
    // The key helper has used 0.033 s, so this check falls about 1.93 s after the press and the
    // next about 2.13 s after it: he must get up between the two.
    RunSeconds(game, 1.9);
    EXPECT_FALSE(rig.wagon->canMove) << "he is still getting up";
    RunSeconds(game, 0.2);
    EXPECT_TRUE(rig.wagon->canMove);
    EXPECT_TRUE(rig.wagonBody->IsDynamic());
    EXPECT_TRUE(rig.wagonAnimator->Enabled());

    HoldKeyForAFrame(game);
    RunSeconds(game, 3.0);
    const std::string trace = game.TraceText();
    size_t standUps = 0;
    // The quotes are part of the search, so longer names that merely contain Stand Up are not
    // counted. Each search restarts one character past the last match; from the match itself it
    // would find the same one forever.
    for (size_t at = trace.find("\"Stand Up\""); at != std::string::npos; at = trace.find("\"Stand Up\"", at + 1)) ++standUps;
    EXPECT_EQ(standUps, 1u);
}

TEST(WagonController, TheLastPressWinsAndAReleaseStopsBoth) {
    GameRig game;
    RideRig rig = AddRide(game);
    rig.wagon->canMove = true;
    rig.wagonBody->SetBodyType(BodyType::Dynamic);

    struct Step {
        const char* what;
        void (WagonController::*press)();
        float speed;
    };
    // The steps run in order on one wagon, so each starts from the state the one before left:
    // right overrides a left still held, and a single release clears both directions.
    const Step steps[] = {
        {"left held", &WagonController::PressedMoveLeft, -2.0f},
        {"right pressed while left is held", &WagonController::PressedMoveRight, 2.0f},
        {"left pressed again", &WagonController::PressedMoveLeft, -2.0f},
        {"either released", &WagonController::ReleasedMoveButton, 0.0f},
        {"jump changes nothing", &WagonController::PressedJump, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (rig.wagon->*step.press)();
        // Three frames are 0.05 s, enough for a 0.02 s physics step to apply the new speed before
        // it is read.
        RunFrames(game, 3);
        EXPECT_FLOAT_EQ(rig.wagonBody->Velocity().x, step.speed);
        EXPECT_EQ(rig.wagon->wagonDragSound->IsPlaying(), step.speed != 0.0f);
    }
    EXPECT_FALSE(rig.wagon->movingLeft || rig.wagon->movingRight);
    EXPECT_FALSE(rig.wagon->wagonSmoke->IsPlaying());
}

TEST(WagonController, StandingStillZeroesBothComponentsButRollingKeepsTheFall) {
    GameRig game;
    RideRig rig = AddRide(game);
    rig.wagon->canMove = true;
    rig.wagonBody->SetBodyType(BodyType::Dynamic);
    rig.wagonBody->SetGravityScale(1.0f);

    // Zeroed before every step, so only one step's worth of gravity is ever in it.
    RunFrames(game, 10);
    // One step adds 9.81 * 0.02 = 0.196 to the downward speed; ten frames without the zeroing
    // would come to about 1.5.
    EXPECT_NEAR(rig.wagonBody->Velocity().y, -9.81f * 0.02f, 1e-3f);
    const float restY = rig.wagon->GetTransform().Position().y;

    rig.wagon->PressedMoveRight();
    RunFrames(game, 10);
    // Ten frames are about 0.167 s, or eight steps. Kept from step to step, the fall reaches about
    // 8 * 0.196 = 1.57, past the limit of 1, and the wagon drops about 0.14, past the limit of
    // 0.1.
    EXPECT_LT(rig.wagonBody->Velocity().y, -1.0f);
    EXPECT_LT(rig.wagon->GetTransform().Position().y, restY - 0.1f);
}

TEST(LogBridgeBehaviour, TakesTheWagonAwayFromItsControlsAndPlaysTheFallOnItsTimeline) {
    GameRig game;
    RideRig rig = AddRide(game);
    rig.wagon->canMove = true;
    rig.wagonBody->SetBodyType(BodyType::Dynamic);
    // The wagon is rolling when it meets the bridge, so the zero speed checked after the entry is
    // a real change.
    rig.wagon->PressedMoveRight();

    SceneObject& bridgeObject = game.CreateObject("Log Bridge");
    game.BeginBatch();
    AnimationController& collapse = bridgeObject.AddComponent<AnimationController>();
    collapse.SetEnabled(false);
    LogBridgeBehaviour& bridge = bridgeObject.AddComponent<LogBridgeBehaviour>();
    game.FinishBatch();
    SceneObject& wagonCanvas = game.CreateObject("Wagon Controls");
    SceneObject& playerCanvas = game.CreateObject("Player Controls");
    playerCanvas.SetActive(false);
    bridge.wagonCanvas = wagonCanvas.SelfRef();
    bridge.playerCanvas = playerCanvas.SelfRef();
    bridge.wagonController = rig.wagon->SelfRef<WagonController>();
    bridge.wagonSmoke = rig.wagon->wagonSmoke;
    bridge.woodBreak = AddSound(game, "woodBreak").SelfRef<AudioSource>();
    bridge.wagonSlide = AddSound(game, "wagonSlide").SelfRef<AudioSource>();
    bridge.wagonImpact = AddSound(game, "wagonImpact").SelfRef<AudioSource>();
    bridge.wagonSlideFromCliff = AddSound(game, "wagonSlideFromCliff").SelfRef<AudioSource>();
    bridge.wagonFall = AddSound(game, "wagonFall").SelfRef<AudioSource>();
    bridge.playerFall = AddSound(game, "playerFall").SelfRef<AudioSource>();
    RunFrames(game, 2);

    Collision character;
    character.tag = "Player";
    bridge.OnTriggerEnter(character);
    EXPECT_TRUE(rig.wagon->canMove) << "only the wagon breaks the bridge";

    Collision wagon;
    wagon.tag = "Wagon";
    bridge.OnTriggerEnter(wagon);
    EXPECT_FALSE(rig.wagon->canMove);
    EXPECT_TRUE(collapse.Enabled());
    EXPECT_FLOAT_EQ(rig.wagonBody->Velocity().x, 0.0f);
    rig.wagon->PressedMoveLeft();  // the controls no longer drive it
    RunFrames(game, 3);
    EXPECT_FLOAT_EQ(rig.wagonBody->Velocity().x, 0.0f);

    // Which sounds have played by each moment after the entry.
    struct Moment {
        double after;
        std::vector<std::string> played;
        bool swapped;
    };
    // The moments sit close on both sides of a change: the wood alone at 0.75, slide and impact
    // added by 0.85; no playerFall and the wagon's controls at 4.45, both changed by 4.55. The
    // lists are cumulative and in order of playing.
    const Moment timeline[] = {
        {0.75, {"woodBreak"}, false},
        {0.85, {"woodBreak", "wagonSlide", "wagonImpact"}, false},
        {2.35, {"woodBreak", "wagonSlide", "wagonImpact", "wagonSlideFromCliff"}, false},
        {3.55, {"woodBreak", "wagonSlide", "wagonImpact", "wagonSlideFromCliff", "wagonFall"}, false},
        {4.45, {"woodBreak", "wagonSlide", "wagonImpact", "wagonSlideFromCliff", "wagonFall"}, false},
        {4.55, {"woodBreak", "wagonSlide", "wagonImpact", "wagonSlideFromCliff", "wagonFall", "playerFall"}, true},
    };
    // Three frames of 1/60 s have run since the entry, so time zero of the timeline is now minus
    // 0.05 s.
    const double entry = game.GetTime().RealTime() - 3.0 / 60.0;
    for (const Moment& moment : timeline) {
        SCOPED_TRACE(moment.after);
        // Runs up to an absolute moment and not by a fixed step, so frame rounding does not add
        // up. The first moment needs 0.75 - 0.05 = 0.70 s more.
        RunSeconds(game, entry + moment.after - game.GetTime().RealTime());
        std::vector<std::string> bridgeSounds;
        // Keeps just the bridge's sounds. rfind with position 0 tests for a prefix and is
        // case-sensitive: wagonSlide passes, while the rig's Wagon Drag does not.
        for (const std::string& name : PlayedSounds(game.TraceText()))
            if (name.rfind("wagon", 0) == 0 || name == "woodBreak" || name == "playerFall")
                bridgeSounds.push_back(name);
        EXPECT_EQ(bridgeSounds, moment.played);
        EXPECT_EQ(playerCanvas.ActiveSelf(), moment.swapped);
        EXPECT_EQ(wagonCanvas.ActiveSelf(), !moment.swapped);
    }
    EXPECT_FALSE(rig.wagon->wagonSmoke->IsPlaying());
}

TEST(WagonSlopeTrigger, StopsTheWagonForItsFallAndTurnsTheCameraToTheCharacter) {
    GameRig game;
    RideRig rig = AddRide(game);
    rig.wagonBody->SetBodyType(BodyType::Dynamic);
    rig.wagonBody->SetGravityScale(1.0f);
    rig.wagonBody->SetVelocity(Vec2(3.0f, -2.0f));
    game.BeginBatch();
    BoxCollider& box = rig.wagon->Object().AddComponent<BoxCollider>();
    game.FinishBatch();
    BoxCollider& wheel1 = testing::AddBox(game, "Wheel 1", "Wagon", Vec3(0.0f), Vec2(0.5f));
    BoxCollider& wheel2 = testing::AddBox(game, "Wheel 2", "Wagon", Vec3(0.0f), Vec2(0.5f));

    WagonSlopeTrigger& slope = AddPart<WagonSlopeTrigger>(game, "Slope");
    slope.wagonRB2D = rig.wagonBody->SelfRef<RigidBody>();
    slope.wagonAnimator = rig.wagonAnimator->SelfRef<AnimationController>();
    slope.player = rig.player->SelfRef();
    slope.cameraFollow = rig.follow->SelfRef<CameraFollow>();
    slope.wagon = box.SelfRef<Collider>();
    slope.wheel1 = wheel1.SelfRef<Collider>();
    slope.wheel2 = wheel2.SelfRef<Collider>();
    rig.wagonAnimator->SetEnabled(true);  // the ride runs it by the time the slope comes
    RunFrames(game, 1);

    Collision wagon;
    wagon.tag = "Wagon";
    slope.OnTriggerEnter(wagon);

    EXPECT_TRUE(rig.wagonBody->IsKinematic());
    EXPECT_EQ(rig.wagonBody->GravityScale(), 0.0f);
    EXPECT_EQ(rig.wagonBody->Velocity(), Vec2(0.0f));
    EXPECT_TRUE(rig.wagonAnimator->IsTriggerSet("Fall"));
    EXPECT_EQ(rig.follow->target.Get(), rig.player);
    EXPECT_FALSE(box.Enabled() || wheel1.Enabled() || wheel2.Enabled());
}

TEST(WagonController, ThrowingHimOutHandsEverythingBackAndRecordsCheckpointElevenInOrder) {
    struct Case {
        const char* what;
        int unlockedBefore;
        std::vector<std::string> writes;  // "key=value" in order
    };
    // An unlocked count of 2 is below 13, so it is raised, and written before the other two keys;
    // 17 is already higher, so that key is not written at all.
    const Case cases[] = {
        {"first time here", 2, {"UnlockedCheckpoints=13", "Continue=12", "Level 2 Checkpoint=1"}},
        {"further already", 17, {"Continue=12", "Level 2 Checkpoint=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig game;
        // Seeded before the trace length is taken, so this write is not among those compared.
        game.Prefs().SetInt(save_keys::kUnlockedCheckpoints, c.unlockedBefore);
        RideRig rig = AddRide(game);
        const size_t before = game.TraceText().size();

        // No frame is run after this call, so everything checked below has to happen inside it.
        rig.wagon->PlayerFallFromWagon();

        EXPECT_EQ(rig.player->GetTransform().Position(), rig.destination->GetTransform().Position());
        EXPECT_EQ(rig.follow->player.Get(), rig.player);
        EXPECT_EQ(rig.follow->target.Get(), rig.player);
        EXPECT_EQ(rig.follow->cameraOffset, Vec3(0.0f, 4.0f, -33.0f));
        EXPECT_TRUE(rig.playerBody->IsDynamic());
        EXPECT_EQ(rig.butterfly->target.Get(), rig.player);
        EXPECT_EQ(rig.butterfly->offset, Vec3(-2.0f, 8.0f, 0.0f));
        EXPECT_FLOAT_EQ(rig.butterfly->smoothTime, 0.5f);
        EXPECT_TRUE(rig.deathTimer->Enabled());
        EXPECT_TRUE(rig.playerAnimator->IsTriggerSet("Fall"));

        std::vector<std::string> writes;
        const std::string trace = game.TraceText().substr(before);
        for (size_t at = trace.find("pref_write"); at != std::string::npos; at = trace.find("pref_write", at + 1)) {
            // The offsets skip the search text itself, 7 characters for the key and 8 for the
            // value. The key ends at the next quote and the value at the closing brace, so the
            // value has to be the record's last field. One record becomes, for instance,
            // Continue=12.
            const size_t key = trace.find("\"key\":\"", at) + 7;
            const size_t value = trace.find("\"value\":", at) + 8;
            writes.push_back(trace.substr(key, trace.find('"', key) - key) + "=" +
                             trace.substr(value, trace.find('}', value) - value));
        }
        EXPECT_EQ(writes, c.writes);
    }
}

}  // namespace
}  // namespace lumivar
