#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/system/system_module.h"
#include "shell/save_keys.h"

namespace lumivar {
namespace {

// The hayseed digs from the scene's first frame, at the far end of Level
// 1's forest: unheard at the menu, heard louder as the character walks
// up to the village gates, and silent once the hayseed notices him.
TEST(HayseedDigging, UnheardAtTheMenuHeardNearingTheGatesAndStoppedWhenHeSeesHim) {
    const std::string path = std::string(LUMIVAR_SOURCE_DIR) + "/tests/fixtures/app/village/through_the_village.txt";
    GameSetup setup;
    setup.environment = [](std::string_view) { return std::nullopt; };
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadInputScript(path, script, errors)) << ::testing::PrintToString(errors);
    setup.inputScript = std::move(script);
    std::unique_ptr<Game> game = CreateGame(setup);
    System(*game).Preferences().SetInt(save_keys::kUnlockedCheckpoints, 11);
    std::string error;
    ASSERT_TRUE(game->LoadSceneNow(0, error)) << error;

    const AudioSystem& audio = *game->FindModule<AudioSystem>();
    const SceneObject& hayseed = *game->Find("Hayseed");
    const AudioSource& digging = *hayseed.GetComponent<AudioSource>();
    auto runUntil = [&](double seconds) {
        while (game->GetTime().RealTime() < seconds) game->RunFrame(1.0 / 60.0);
    };

    runUntil(1.0);
    EXPECT_TRUE(digging.IsPlaying());
    EXPECT_EQ(audio.HeardVolume(digging), 0.0f) << "at the menu";

    runUntil(6.0);  // at Light_Butterfly_7, the hayseed just off the screen, the walk begins
    const float atTheWalksStart = audio.HeardVolume(digging);
    float loudest = atTheWalksStart;
    while (digging.IsPlaying() && game->GetTime().RealTime() < 16.0) {
        game->RunFrame(1.0 / 60.0);
        loudest = std::max(loudest, audio.HeardVolume(digging));
    }
    EXPECT_LT(atTheWalksStart, 0.3f) << "faint while he is off the screen";
    EXPECT_GT(loudest, 2.0f * atTheWalksStart) << "louder at the gates";
    EXPECT_FALSE(digging.IsPlaying());
    EXPECT_TRUE(hayseed.ActiveInHierarchy()) << "his animation stopped it, before the sequence sends him away";
}

}  // namespace
}  // namespace lumivar
