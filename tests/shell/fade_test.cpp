/*
 * Exercises the volume fade that TitleMusicController::StartFade builds and that a behaviour runs
 * as its sequence "Fade". MakeRig supplies a source at a given volume and a behaviour to own the
 * sequence; the tests then advance frames by hand and compare volumes. They pin down the first
 * step, the exact end value, durations of zero or less, a stopped clock, and two owners fading one
 * source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/title_music_controller.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::GameRig;
using testing::kFrame;
using testing::RunFrames;
using testing::RunSeconds;

// The behaviour that owns the fades, with the slot they move.
struct FadeRig {
    Behaviour* owner;
    AudioSource* slot;
};

// The game owns both components, so the returned pointers must not be used after it is gone. The
// one frame run here comes before any fade, so a test's first step is counted from StartSequence
// alone.
FadeRig MakeRig(Game& game, float volume) {
    SceneObject& object = game.CreateObject("Music");
    AudioSource& slot = object.AddComponent<AudioSource>();
    slot.SetClip(AudioClip("loop", 60.0));
    slot.SetVolume(volume);
    TitleMusicController& owner = object.AddComponent<TitleMusicController>();
    RunFrames(game, 1);
    return {&owner, &slot};
}

// Volumes after each frame while the fade runs, and the frames it ran.
std::vector<float> VolumesUntilDone(Game& game, const FadeRig& rig) {
    std::vector<float> volumes;
    // The cap of 1000 frames keeps a fade that never ends from hanging the test; the frame count
    // check then fails instead.
    while (rig.owner->IsSequenceRunning("Fade") && volumes.size() < 1000) {
        RunFrames(game, 1);
        volumes.push_back(rig.slot->Volume());
    }
    return volumes;
}

TEST(Fade, FirstWriteIsAdvancedByTheStartingFrameAndTheLastIsTheTarget) {
    GameRig game;
    FadeRig rig = MakeRig(game, 0.47f);

    rig.owner->StartSequence("Fade", TitleMusicController::StartFade(rig.slot->SelfRef<AudioSource>(), 1.0f, 0.1f));
    const float fraction = static_cast<float>(kFrame) / 1.0f;
    // At 60 frames a second this is 0.47 - 0.37 / 60, about 0.4638, already written when
    // StartSequence returns.
    EXPECT_FLOAT_EQ(rig.slot->Volume(), 0.47f + (0.1f - 0.47f) * fraction);

    const std::vector<float> volumes = VolumesUntilDone(game, rig);
    ASSERT_FALSE(volumes.empty());
    // Compared without tolerance: a last value that was merely interpolated could miss the target
    // by a rounding error.
    EXPECT_EQ(volumes.back(), 0.1f) << "exactly the target";
    for (size_t i = 1; i < volumes.size(); ++i) EXPECT_LE(volumes[i], volumes[i - 1]);
    EXPECT_NEAR(static_cast<double>(volumes.size()), 60.0, 1.0) << "one second of frames";
    EXPECT_FALSE(rig.slot->IsPlaying()) << "a fade neither starts nor stops the source";
}

TEST(Fade, ADurationOfZeroOrLessEndsAtOnceAndChangesNothing) {
    for (float duration : {0.0f, -2.0f}) {
        GameRig game;
        FadeRig rig = MakeRig(game, 0.6f);
        rig.owner->StartSequence("Fade", TitleMusicController::StartFade(rig.slot->SelfRef<AudioSource>(), duration, 0.0f));
        EXPECT_FALSE(rig.owner->IsSequenceRunning("Fade"));
        // The target is 0, so a volume still at 0.6 shows that such a fade does not jump to its
        // target either.
        EXPECT_EQ(rig.slot->Volume(), 0.6f);
    }
}

TEST(Fade, StandsStillWhileTimeIsStopped) {
    GameRig game;
    FadeRig rig = MakeRig(game, 1.0f);
    rig.owner->StartSequence("Fade", TitleMusicController::StartFade(rig.slot->SelfRef<AudioSource>(), 0.5f, 0.0f));
    // Six frames are about 0.1 s of a 0.5 s fade, which leaves it partway when time stops.
    RunFrames(game, 6);
    const float reached = rig.slot->Volume();

    game.SetTimeScale(0.0f);
    RunSeconds(game, 3.0);
    EXPECT_EQ(rig.slot->Volume(), reached);
    EXPECT_TRUE(rig.owner->IsSequenceRunning("Fade"));

    game.SetTimeScale(1.0f);
    // About 0.4 s of the fade is left, so one second is enough to finish it.
    RunSeconds(game, 1.0);
    EXPECT_EQ(rig.slot->Volume(), 0.0f);
    EXPECT_FALSE(rig.owner->IsSequenceRunning("Fade"));
}

TEST(Fade, EndsWithItsOwnerAndRunsBesideAnotherFadeOfTheSameSlot) {
    GameRig game;
    FadeRig rig = MakeRig(game, 0.5f);
    SceneObject& other = game.CreateObject("Other");
    TitleMusicController& secondOwner = other.AddComponent<TitleMusicController>();

    // An equal start and target writes the same volume all along.
    rig.owner->StartSequence("Fade", TitleMusicController::StartFade(rig.slot->SelfRef<AudioSource>(), 1.0f, 0.5f));
    secondOwner.StartSequence("Fade", TitleMusicController::StartFade(rig.slot->SelfRef<AudioSource>(), 0.5f, 1.0f));
    RunSeconds(game, 0.25);
    // Both write once a frame; the later started writes last.
    EXPECT_GT(rig.slot->Volume(), 0.5f);

    other.SetActive(false);  // its fade ends with it
    RunFrames(game, 1);
    // The first fade is still inside its 1 s and writes 0.5 on each frame, so a single frame
    // undoes the volume the ended fade left behind.
    EXPECT_EQ(rig.slot->Volume(), 0.5f);
    EXPECT_TRUE(rig.owner->IsSequenceRunning("Fade"));
}

}  // namespace
}  // namespace lumivar
