/*
 * Checks that one music manager lives through a scene reload with its playback intact, that the
 * menu's set-up resets the volumes, and that a cue zone plays once for the right tag. Slots are
 * always fetched through the manager registered for the given game, so a check after a reload
 * looks at the survivor and not at a remembered pointer.
 */
#include <gtest/gtest.h>

#include "shell/music_manager.h"
#include "shell/music_trigger.h"
#include "tests/shell/game_rig.h"

namespace lumivar {
namespace {

using testing::AddMusicManager;
using testing::GameRig;
using testing::RunFrames;
using testing::RunSeconds;

MusicManager& Music(Game& game) { return *MusicManager::musicManagerInstance(game); }

AudioSource& SlotOf(Game& game, int slot) { return *Music(game).musicClips[static_cast<size_t>(slot)]; }

TEST(MusicManager, AReloadOfSceneZeroKeepsTheSurvivorPlayingWithoutABreak) {
    {
        GameRig game;
        // Every load of scene 0 adds a manager, so the reload below makes the duplicate that has
        // to give way.
        game.RegisterScene(0, [](Game& g, std::string&) {
            AddMusicManager(g);
            return true;
        });
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(0, error)) << error;
        MusicManager* survivor = &Music(game);
        SlotOf(game, kFightLoopSlot).Play();
        SlotOf(game, kLevel1MelodySlot).Play();
        // An uneven volume marks the survivor's state, which a newly built slot would not share by
        // chance.
        SlotOf(game, kLevel1MelodySlot).SetVolume(0.56f);
        RunSeconds(game, 2.0);
        // Position and start count are needed together: a later position with the same count shows
        // that the melody ran on and was not started again.
        const float melodyTime = SlotOf(game, kLevel1MelodySlot).Time();
        const uint32_t starts = SlotOf(game, kLevel1MelodySlot).StartCount();

        game.LoadScene(0);
        RunFrames(game, 1);

        std::vector<SceneObject*> managers;
        game.FindAllWithTag("MusicManager", managers);
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(managers[0]->GetComponent<MusicManager>(), survivor);
        EXPECT_EQ(game.FindWithTag("MusicManager"), &survivor->Object());
        // The copy's looping slots never started: one manager's slots play.
        AudioSystem* audio = game.FindModule<AudioSystem>();
        EXPECT_EQ(audio->LiveSourceCount(), static_cast<size_t>(kMusicSlotCount));

        AudioSource& melody = SlotOf(game, kLevel1MelodySlot);
        EXPECT_TRUE(melody.IsPlaying());
        EXPECT_EQ(melody.StartCount(), starts) << "not restarted";
        EXPECT_GT(melody.Time(), melodyTime);
        EXPECT_FLOAT_EQ(melody.Volume(), 0.56f);
        EXPECT_TRUE(SlotOf(game, kFightLoopSlot).IsPlaying());
        EXPECT_TRUE(SlotOf(game, kBackgroundLayerSlot).IsPlaying());
    }
    // The first game has gone with its block, so an instance kept in plain static storage would
    // show up here.
    GameRig next;
    EXPECT_FALSE(MusicManager::musicManagerInstance(next)) << "a new game starts with no instance";
}

TEST(MusicManager, SetUpForTheMenuRestartsOnlyTheTitleTheme) {
    GameRig game;
    AddMusicManager(game, 0.8f);
    SlotOf(game, kTitleThemeSlot).Play();
    SlotOf(game, kLevel2LoopSlot).Play();
    // Moves the title theme away from its beginning, so that a position of 0 afterwards can only
    // come from a restart.
    RunSeconds(game, 1.0);

    Music(game).SetUpMusicForMenu();

    AudioSource& title = SlotOf(game, kTitleThemeSlot);
    EXPECT_TRUE(title.IsPlaying());
    EXPECT_EQ(title.Time(), 0.0f);
    EXPECT_FLOAT_EQ(title.Volume(), 0.47f);
    // Slot 0 is the title theme, checked above, so the loop starts at 1.
    for (int slot = 1; slot < kMusicSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SlotOf(game, slot).Volume(), 0.0f);
    }
    EXPECT_TRUE(SlotOf(game, kLevel2LoopSlot).IsPlaying()) << "silenced, not stopped";

    Music(game).LoadNextLevel();
    EXPECT_FALSE(title.IsPlaying());
}

TEST(MusicTrigger, PlaysOnceForTheFoxOnly) {
    GameRig game;
    SceneObject& zone = game.CreateObject("Cue");
    game.BeginBatch();
    AudioSource& cue = zone.AddComponent<AudioSource>();
    cue.SetClip(AudioClip("cue", 5.0));
    MusicTrigger& trigger = zone.AddComponent<MusicTrigger>();
    game.FinishBatch();
    RunFrames(game, 1);

    // Calls the handler directly with nothing but the tag filled in, which spares the test any
    // bodies or physics steps.
    auto enter = [&](const char* tag) {
        Collision c;
        c.tag = tag;
        trigger.OnTriggerEnter(c);
    };
    // The wrong tag comes first to show that a refused contact does not use up the single play.
    enter("Player");
    EXPECT_EQ(cue.StartCount(), 0u);
    enter("Fox");
    EXPECT_EQ(cue.StartCount(), 1u);
    enter("Fox");
    EXPECT_EQ(cue.StartCount(), 1u);
}

}  // namespace
}  // namespace lumivar
