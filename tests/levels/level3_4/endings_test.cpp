/*
 * Checks three scripted endings against the clock: the Level 3 trailer with its vignette, the lava
 * ending that leads from scene 2 to scene 3, and the girl's ending that returns to scene 0. Each
 * test sets off a trigger by hand, first with a tag that must be ignored, and then samples the
 * state shortly before and after each moment of the sequence. The two endings that change scene
 * register empty scenes and load one before building their objects. Whatever must be read after
 * the last load is kept across loads.
 */
#include <gtest/gtest.h>

#include "creatures/hell_devil.h"
#include "levels/level3_4/end_trigger.h"
#include "levels/level3_4/game_end_trigger.h"
#include "levels/level3_4/level3_trailer_trigger.h"
#include "platform/animation/animation_clip.h"
#include "tests/player/player_rig.h"
#include "tests/support/collisions.h"

namespace lumivar {
namespace {

using testing::AddMusicManager;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;
using testing::Touching;

// Thirty seconds is longer than either 15 s sequence that follows the start of these clips, so
// none runs out during a test.
ClipHandle EndingClip(const char* name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 30.0f;
    return clip;
}

// The fade takes a tenth of what is left per second, not a tenth of the full value, so it decays
// exponentially. After 10 s about e^-1, or 0.37, remains, where a linear fade would have reached
// 0.
TEST(Level3TrailerTrigger, FullVignetteForThreeSecondsThenATenthFadesPerSecond) {
    GameRig game;
    game.BeginBatch();
    SceneObject& character = game.CreateObject("Character");
    AnimationController& animator = character.AddComponent<AnimationController>();
    SceneObject& blizzard = game.CreateObject("Blizzard");
    blizzard.SetActive(false);
    SceneObject& fog = game.CreateObject("Fog");
    fog.SetActive(false);
    PostProcessingVolume& volume = game.CreateObject("Volume").AddComponent<PostProcessingVolume>();
    Level3TrailerTrigger& trailer = game.CreateObject("Trailer").AddComponent<Level3TrailerTrigger>();
    trailer.playerAnimator = animator.SelfRef<AnimationController>();
    trailer.blizzard = blizzard.SelfRef();
    trailer.fog = fog.SelfRef();
    trailer.postProcessingVolume = volume.SelfRef<PostProcessingVolume>();
    game.FinishBatch();
    RunFrames(game, 1);

    trailer.OnTriggerEnter(Touching("Fox"));
    EXPECT_FALSE(blizzard.ActiveSelf());
    trailer.OnTriggerEnter(Touching("Player"));
    EXPECT_TRUE(blizzard.ActiveSelf());
    EXPECT_TRUE(fog.ActiveSelf());
    EXPECT_TRUE(animator.IsTriggerSet("Trailer"));
    EXPECT_EQ(volume.VignetteIntensity(), 1.0f);
    RunSeconds(game, 2.9);
    EXPECT_EQ(volume.VignetteIntensity(), 1.0f);
    // 2.9 + 10.1 = 13 s since the trigger, which is 3 s of holding and 10 s of fading.
    RunSeconds(game, 10.1);
    EXPECT_NEAR(volume.VignetteIntensity(), 0.37f, 0.01f) << "about e^-1 after 10 s of fading";

    // Again: at once full, and the running fade goes on from there.
    trailer.OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(volume.VignetteIntensity(), 1.0f);
    // A single frame already lowers the value, so the second entry gets no new three-second hold.
    // The drop is a tenth of the frame's seconds: a frame of 0.02 s would give 0.998, inside both
    // bounds.
    RunFrames(game, 1);
    EXPECT_LT(volume.VignetteIntensity(), 1.0f);
    EXPECT_GT(volume.VignetteIntensity(), 0.99f);
}

struct EndingRig {
    SceneObject* devilObject;
    HellDevil* devil;
    RigidBody* devilBody;
    AnimationController* devilAnimator;
    AnimationPlayer* camera;
    AnimationPlayer* lava;
    GameEndTrigger* end;
    AudioSource* fall;
    SceneObject* quote;
};

// The devil and the end trigger refer to each other, so both components are created before either
// reference is set. The final frame lets them start before a test fires the trigger.
EndingRig MakeEnding(GameRig& game) {
    EndingRig rig{};
    // The loaders only report success, so the scenes are empty and a change of scene shows in the
    // active index alone.
    game.RegisterScene(2, [](Game&, std::string&) { return true; });
    game.RegisterScene(3, [](Game&, std::string&) { return true; });
    std::string error;
    // Loaded before any object is created, because objects of the old scene do not survive a load.
    EXPECT_TRUE(game.LoadSceneNow(2, error)) << error;
    game.BeginBatch();
    rig.camera = &game.CreateObject("Main Camera").AddComponent<AnimationPlayer>();
    rig.camera->AddClip(EndingClip("Hell Move In"));
    SceneObject& lava = game.CreateObject("Lava");
    // No component here is handed a reference to the lava, so it has to be found through the
    // scene; the tag is set for that.
    lava.SetTag("Lava");
    rig.lava = &lava.AddComponent<AnimationPlayer>();
    rig.lava->AddClip(EndingClip("Lava Rise"));
    rig.quote = &game.CreateObject("Final Quote");
    rig.quote->SetActive(false);
    SceneObject& endObject = game.CreateObject("Game End Trigger");
    rig.fall = &endObject.AddComponent<AudioSource>();
    rig.fall->SetClip(AudioClip("hell fall", 2.0));
    rig.end = &endObject.AddComponent<GameEndTrigger>();
    rig.devilObject = &game.CreateObject("Hell Devil");
    rig.devilBody = &rig.devilObject->AddComponent<RigidBody>();
    rig.devilBody->SetBodyType(BodyType::Kinematic);
    rig.devilAnimator = &rig.devilObject->AddComponent<AnimationController>();
    rig.devil = &rig.devilObject->AddComponent<HellDevil>();
    rig.devil->cameraAnimation = rig.camera->SelfRef<AnimationPlayer>();
    rig.devil->gameEndTrigger = rig.end->SelfRef<GameEndTrigger>();
    rig.end->finalQuote = rig.quote->SelfRef();
    rig.end->hellDevil = rig.devil->SelfRef<HellDevil>();
    game.FinishBatch();
    RunFrames(game, 1);
    return rig;
}

// Two triggers drive the sequence: lava reaching the end trigger starts the devil walking, and
// lava reaching the devil stops him. The quote and Level 4 are timed from that stop, not from the
// first contact.
TEST(GameEndTrigger, LavaDevilQuoteAndLevel4OnTheirTimeline) {
    GameRig game;
    EndingRig rig = MakeEnding(game);
    rig.end->OnTriggerEnter(Touching("Player"));
    // The start count is used instead of IsPlaying() because it would also reveal a sound that had
    // started and stopped.
    EXPECT_EQ(rig.fall->StartCount(), 0u) << "only the lava starts the end";

    rig.end->OnTriggerEnter(Touching("Lava"));
    const double lava = game.GetTime().GameTime();
    EXPECT_TRUE(rig.fall->IsPlaying());
    EXPECT_FALSE(rig.devil->move);
    RunSeconds(game, 0.12);
    EXPECT_TRUE(rig.devil->move) << "the devil walks 0.1 s after the lava";
    EXPECT_TRUE(rig.devilAnimator->GetBool("Walk"));
    // About 2.02 s of walking at 5 units a second gives x near -10.1, which the tolerance of 0.3
    // allows for.
    RunSeconds(game, 2.0);
    EXPECT_EQ(rig.devilBody->Velocity(), Vec2(-5.0f, 0.0f));
    EXPECT_NEAR(rig.devilObject->GetTransform().Position().x, -10.0f, 0.3f);

    rig.devil->OnTriggerEnter(Touching("Lava"));
    const double stopped = game.GetTime().GameTime();
    EXPECT_FALSE(rig.devil->move);
    EXPECT_FALSE(rig.devilAnimator->GetBool("Walk"));
    EXPECT_TRUE(rig.camera->IsPlaying("Hell Move In"));
    EXPECT_TRUE(rig.lava->IsPlaying("Lava Rise"));
    RunSeconds(game, 1.0);
    EXPECT_EQ(rig.devilBody->Velocity(), Vec2(0.0f)) << "a kinematic devil stands still in the lava";
    const Vec3 stood = rig.devilObject->GetTransform().Position();

    // Waits for the time left until an absolute moment, here about 3.95 s, so rounding to whole
    // frames in earlier waits does not add up.
    RunSeconds(game, stopped + 4.95 - game.GetTime().GameTime());
    EXPECT_FALSE(rig.quote->ActiveSelf());
    RunSeconds(game, 0.1);
    EXPECT_TRUE(rig.quote->ActiveSelf()) << "the quote 5 s after the stop";
    EXPECT_EQ(rig.devilObject->GetTransform().Position(), stood);

    // The quote is due 5 s after the stop and the level 10 s after that, so 14.95 and 15.05 s
    // bracket the change.
    RunSeconds(game, stopped + 14.95 - game.GetTime().GameTime());
    EXPECT_EQ(game.ActiveSceneIndex(), 2);
    RunSeconds(game, 0.1);
    EXPECT_EQ(game.ActiveSceneIndex(), 3) << "Level 4 10 s after the quote";
    // The walk took over two seconds, enough to tell a timeline counted from the stop from one
    // counted from the first lava contact.
    EXPECT_GT(stopped - lava, 2.0);
}

struct GirlEndRig {
    MusicManager* music;
    CheckpointManager* checkpoints;
    AnimationController* girl;
    GirlController* girlController;
    AnimationController* overlay;
    AnimationPlayer* camera;
    SceneObject* light;
    EndTrigger* end;
};

// Scene 3 is loaded before anything is created. The music and checkpoint managers are then marked
// to outlive loads, because the test reads them after scene 0 has replaced the rest.
GirlEndRig MakeGirlEnd(GameRig& game) {
    GirlEndRig rig{};
    game.RegisterScene(0, [](Game&, std::string&) { return true; });
    game.RegisterScene(3, [](Game&, std::string&) { return true; });
    std::string error;
    EXPECT_TRUE(game.LoadSceneNow(3, error)) << error;
    rig.music = &AddMusicManager(game, 0.0f);
    game.KeepAcrossLoads(rig.music->Object());
    game.BeginBatch();
    SceneObject& manager = game.CreateObject("CheckpointManager");
    manager.SetTag("CheckpointManager");
    rig.checkpoints = &manager.AddComponent<CheckpointManager>();
    // Any value other than 0 would do; it makes the reset at the end visible.
    rig.checkpoints->checkpointState = 7;
    game.KeepAcrossLoads(manager);
    SceneObject& girl = game.CreateObject("Girl");
    girl.SetTag("Player");
    rig.girl = &girl.AddComponent<AnimationController>();
    rig.girlController = &girl.AddComponent<GirlController>();
    rig.overlay = &game.CreateObject("Overlay").AddComponent<AnimationController>();
    rig.camera = &game.CreateObject("Main Camera").AddComponent<AnimationPlayer>();
    rig.camera->AddClip(EndingClip("Level 4 Move In"));
    rig.light = &game.CreateObject("Lumivar Light");
    rig.light->SetActive(false);
    rig.end = &game.CreateObject("End Trigger").AddComponent<EndTrigger>();
    rig.end->girlAnimator = rig.girl->SelfRef<AnimationController>();
    rig.end->UIAnimator = rig.overlay->SelfRef<AnimationController>();
    rig.end->girlController = rig.girlController->SelfRef<GirlController>();
    rig.end->cameraAnimation = rig.camera->SelfRef<AnimationPlayer>();
    rig.end->lumivarLight = rig.light->SelfRef();
    game.FinishBatch();
    RunFrames(game, 1);
    return rig;
}

// Samples the ending 0.1 s either side of 5, 10 and 15 s. Light and fade are absent before their
// moment and stay afterwards, and the scene changes only at the last step.
TEST(EndTrigger, LightAtFiveFadeAtTenAndTheMenuAtFifteen) {
    GameRig game;
    GirlEndRig rig = MakeGirlEnd(game);
    AudioSource& melody = *rig.music->Slot(kLevel4MelodySlot);
    AudioSource& last = *rig.music->Slot(kFinalMelodySlot);
    EXPECT_TRUE(melody.IsPlaying());
    // The fade-in has to be over first, so that the silent melody at the end is a real change from
    // full volume.
    RunSeconds(game, 3.1);
    EXPECT_NEAR(melody.Volume(), 1.0f, 1e-4f) << "the Level 4 melody fades in over 3 s";

    rig.end->OnTriggerEnter(Touching("Untagged"));
    EXPECT_FALSE(last.IsPlaying());
    rig.end->OnTriggerEnter(Touching("Player"));
    const double reached = game.GetTime().GameTime();
    EXPECT_TRUE(rig.girl->IsTriggerSet("Crouch"));
    EXPECT_FALSE(rig.girlController->Enabled());
    EXPECT_TRUE(rig.camera->IsPlaying("Level 4 Move In"));
    EXPECT_TRUE(last.IsPlaying());
    game.SetTimeScale(0.5f);  // whatever it was, the end puts it back to 1

    const struct {
        double at;
        bool light;
        bool fade;
        int scene;
    } timeline[] = {{4.9, false, false, 3}, {5.1, true, false, 3}, {9.9, true, false, 3},
                    {10.1, true, true, 3},  {14.9, true, true, 3}, {15.1, true, true, 0}};
    // Each step runs frames until a point in game time instead of counting them, since the halved
    // time scale changes how far game time moves per frame.
    for (const auto& step : timeline) {
        while (game.GetTime().GameTime() < reached + step.at) game.RunFrame(testing::kFrame);
        EXPECT_EQ(game.ActiveSceneIndex(), step.scene) << step.at;
        if (step.scene == 0) break;  // the scene's objects are gone with it
        EXPECT_EQ(rig.light->ActiveSelf(), step.light) << step.at;
        EXPECT_EQ(rig.overlay->IsTriggerSet("Fade In"), step.fade) << step.at;
    }
    // Still readable in scene 0 because the music manager was kept: the final melody has taken
    // over completely and the other is silent.
    EXPECT_NEAR(last.Volume(), 1.0f, 1e-4f);
    EXPECT_NEAR(melody.Volume(), 0.0f, 1e-4f);
    EXPECT_EQ(game.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(game.System().GetDisplay().CursorVisible());
    EXPECT_EQ(rig.checkpoints->checkpointState, 0);
}

}  // namespace
}  // namespace lumivar
