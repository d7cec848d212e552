#include <string>

#include <gtest/gtest.h>

#include "player/player_sound_manager.h"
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
using testing::Touching;

const char* const kSurfaceFields[] = {"Grass", "Wood", "Gravel", "HighGrass", "Stone", "Rainy", "Snow", "Ice", "Metal"};

struct Walker {
    CharacterRig character;
    AudioSource* source;
    PlayerSoundManager* sounds;
};

// The template is inactive, which keeps it out of Spawned's count; only activated copies are
// counted.
SceneObject& AddTemplate(Game& game, const char* name) {
    SceneObject& object = game.CreateObject(name);
    object.SetActive(false);
    return object;
}

// The character on the ground with every surface's clips named after their
// fields ("step Wood", "land Wood", "jump Wood") and the four mark templates.
Walker AddWalker(GameRig& game) {
    AddGround(game);
    Walker w{};
    w.character = AddCharacter(game);
    game.BeginBatch();
    w.source = &w.character.character->AddComponent<AudioSource>();
    PlayerSoundManager& s = w.character.character->AddComponent<PlayerSoundManager>();
    s.footstepSoundsGrass = {AudioClip("step Grass", 0.3)};
    s.footstepSoundsWood = {AudioClip("step Wood", 0.3)};
    s.footstepSoundsGravel = {AudioClip("step Gravel", 0.3)};
    s.footstepSoundsHighGrass = {AudioClip("step HighGrass", 0.3)};
    s.footstepSoundsStone = {AudioClip("step Stone", 0.3)};
    s.footstepSoundsRainy = {AudioClip("step Rainy", 0.3)};
    s.footstepSoundsSnow = {AudioClip("step Snow", 0.3)};
    s.footstepSoundsIce = {AudioClip("step Ice", 0.3)};
    s.footstepSoundsMetal = {AudioClip("step Metal", 0.3)};
    AudioClip* landings[] = {&s.touchDownGrassSound, &s.touchDownWoodSound, &s.touchDownGravelSound,
                             &s.touchDownHighGrassSound, &s.touchDownStoneSound, &s.touchDownRainySound,
                             &s.touchDownSnowSound, &s.touchDownIceSound, &s.touchDownMetalSound};
    AudioClip* jumps[] = {&s.jumpGrassSound, &s.jumpWoodSound, &s.jumpGravelSound, &s.jumpHighGrassSound,
                          &s.jumpStoneSound, &s.jumpRainySound, &s.jumpSnowSound, &s.jumpIceSound, &s.jumpMetalSound};
    for (size_t i = 0; i < std::size(kSurfaceFields); ++i) {
        *landings[i] = AudioClip(std::string("land ") + kSurfaceFields[i], 0.3);
        *jumps[i] = AudioClip(std::string("jump ") + kSurfaceFields[i], 0.3);
    }
    s.waterSplashPrefab = AddTemplate(game, "Water Splash").SelfRef();
    s.lavaSplashPrefab = AddTemplate(game, "Lava Splash").SelfRef();
    s.snowStepPrefab = AddTemplate(game, "Snow Step").SelfRef();
    s.footstepDecal = AddTemplate(game, "Footprint").SelfRef();
    w.sounds = &s;
    game.FinishBatch();
    RunSeconds(game, 1.0);
    return w;
}

// An object may still be listed after its destruction, so destroyed ones are skipped along with
// inactive templates.
int Spawned(Game& game, const std::string& name) {
    int count = 0;
    for (const auto& object : game.Objects())
        if (object->Name() == name && object->ActiveSelf() && !object->IsDestroyed()) ++count;
    return count;
}

TEST(PlayerSoundManager, EverySurfaceSoundsItsOwnClipsAndLeavesItsMark) {
    struct Case {
        const char* tag;
        const char* field;    // the clips it plays
        const char* mark;     // left by footsteps and landings, or null
        bool markOnTakeOff;
    };
    const Case cases[] = {
        {"Ground", "Grass", nullptr, false},      {"Wood", "Wood", nullptr, false},
        {"Gravel", "Gravel", nullptr, false},     {"Grass", "HighGrass", nullptr, false},
        {"Stone", "Stone", nullptr, false},       {"Rainy", "Rainy", "Water Splash", false},
        {"Lava", "Rainy", "Lava Splash", false},  {"Snow", "Snow", "Snow Step", true},
        {"Ice", "Ice", "Footprint", false},       {"Metal", "Metal", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameRig game;
        Walker w = AddWalker(game);
        ASSERT_TRUE(w.character.controller->canJump);
        w.sounds->OnTriggerEnter(Touching(c.tag));
        EXPECT_EQ(w.sounds->surfaceType, c.tag);
        const std::string field = c.field;
        const int before = c.mark ? Spawned(game, c.mark) : 0;

        w.sounds->PlayFootstepSound();
        EXPECT_EQ(w.source->Clip().Name(), "step " + field);
        EXPECT_TRUE(w.source->IsPlaying());
        w.sounds->PlayTouchDownSound();
        EXPECT_EQ(w.source->Clip().Name(), "land " + field);
        if (c.mark) {
            EXPECT_EQ(Spawned(game, c.mark) - before, 2);
        }

        w.sounds->PlayJumpSound();
        EXPECT_EQ(w.source->Clip().Name(), "jump " + field);
        if (c.mark) {
            EXPECT_EQ(Spawned(game, c.mark) - before, c.markOnTakeOff ? 3 : 2);
        }
    }
}

TEST(PlayerSoundManager, SilentBeforeAnySurfaceZoneAndOtherTagsKeepTheLastSurface) {
    GameRig game;
    Walker w = AddWalker(game);
    w.sounds->PlayFootstepSound();
    w.sounds->PlayTouchDownSound();
    w.sounds->PlayJumpSound();
    // Until a surface is known, no sound may start, and the start count shows this even for a clip
    // that would already have ended.
    EXPECT_EQ(w.source->StartCount(), 0u);

    // Staying in a zone sets the surface just as entering does, which matters when the entry
    // itself was not seen.
    w.sounds->OnTriggerStay(Touching("Wood"));
    w.sounds->OnTriggerEnter(Touching("Wall"));
    w.sounds->OnTriggerStay(Touching("LightButterfly"));
    EXPECT_EQ(w.sounds->surfaceType, "Wood") << "leaving a zone or touching others keeps the surface";
    w.sounds->PlayFootstepSound();
    EXPECT_EQ(w.source->Clip().Name(), "step Wood");
}

TEST(PlayerSoundManager, MarksAreLeftOnlyOnTheGroundAtThePointBelowHim) {
    GameRig game;
    Walker w = AddWalker(game);
    w.sounds->OnTriggerEnter(Touching("Rainy"));
    // The sound manager reads this flag as being on the ground, so clearing it imitates being in
    // the air without moving him.
    w.character.controller->canJump = false;
    w.sounds->PlayFootstepSound();
    EXPECT_EQ(w.source->Clip().Name(), "step Rainy") << "the sound still plays in the air";
    EXPECT_EQ(Spawned(game, "Water Splash"), 0);

    w.character.controller->canJump = true;
    // The mirrored x is what facing left looks like; the halved y shortens the distance down to
    // the mark, here to 1.0 where full height would give 2.0.
    w.character.character->GetTransform().SetLocalScale(Vec3(-1.0f, 0.5f, 1.0f));
    w.sounds->PlayFootstepSound();
    const Vec3 feet = w.character.character->GetTransform().Position();
    for (const auto& object : game.Objects()) {
        if (object->Name() == "Water Splash" && object->ActiveSelf()) {
            EXPECT_NEAR(object->GetTransform().Position().y, feet.y - 1.0f, 1e-4f) << "his scale applies";
        }
    }
}

TEST(PlayerSoundManager, ShortOrEmptyListsPickWithinThemAndTheOpeningSoundsPlay) {
    GameRig game;
    Walker w = AddWalker(game);
    w.sounds->OnTriggerEnter(Touching("Ground"));
    w.sounds->footstepSoundsGrass.clear();
    // Plays a sound first, so the count compared below starts above zero and an extra start would
    // raise it.
    w.sounds->PlayTouchDownSound();
    const uint32_t starts = w.source->StartCount();
    w.sounds->PlayFootstepSound();
    EXPECT_EQ(w.source->StartCount(), starts) << "an empty list plays nothing";

    w.sounds->firstFallSound = AudioClip("first fall", 1.0);
    w.sounds->playerFallImpactSound = AudioClip("impact", 1.0);
    // Only two entries, so the request for the third one reaches past the end of the list and must
    // be ignored.
    w.sounds->playerStandUpSounds = {AudioClip("up 1", 1.0), AudioClip("up 2", 1.0)};
    w.sounds->PlayPlayerFirstFallSound();
    EXPECT_EQ(w.source->Clip().Name(), "first fall");
    w.sounds->PlayStartPlayerFallImpactSound();
    EXPECT_EQ(w.source->Clip().Name(), "impact");
    w.sounds->PlayStartPlayerStandUp2Sound();
    EXPECT_EQ(w.source->Clip().Name(), "up 2");
    w.sounds->PlayStartPlayerStandUp3Sound();
    EXPECT_EQ(w.source->Clip().Name(), "up 2") << "a missing third sound stays silent";
}

TEST(FootDecal, TheFootprintRemovesItself) {
    GameRig game;
    SceneObject& print = game.CreateObject("Footprint");
    game.BeginBatch();
    FootDecal& decal = print.AddComponent<FootDecal>();
    game.FinishBatch();
    // Taken before the removal, because the plain reference may not be used once the object is
    // gone, while this handle can still be asked.
    const Ref<SceneObject> ref = print.SelfRef();
    decal.DestroyDecal();
    // The check waits for a frame, so the removal need not happen inside the call itself.
    RunFrames(game, 1);
    EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace lumivar
