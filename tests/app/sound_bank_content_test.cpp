// The shipped sound bank against the shipped content: every clip a file
// names has a recipe, and each sounds within the length the content gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/score.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/json.h"
#include "tests/app/run_lumivar.h"
#include "tests/support/sound_analysis.h"

namespace lumivar {
namespace {

using namespace testing_app;

TEST(ShippedSounds, EveryClipSoundsWithinItsDeclaredLength) {
    // Each clip name with the shortest length the content gives it.
    struct Mentioned {
        double length = 1e9;
        std::string where;
    };
    std::map<std::string, Mentioned> clips;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".json") continue;
        JsonValue root;
        JsonError error;
        ASSERT_TRUE(ParseJson(ReadText(entry.path().string()), root, error)) << entry.path();
        std::vector<ClipMention> found;
        FindClipMentions(root, found);
        for (const ClipMention& mention : found) {
            Mentioned& m = clips[mention.name];
            if (mention.length >= m.length) continue;
            m.length = mention.length;
            m.where = entry.path().string() + ":" + std::to_string(mention.line);
        }
    }
    ASSERT_GT(clips.size(), 150u) << "the content's clips were found";

    std::vector<std::string> said;
    SoundBank bank(kContent, {}, [&](const std::string& line) { said.push_back(line); });
    ASSERT_TRUE(bank.LoadRecipes());
    bank.RenderEffects();
    for (const auto& [name, mentioned] : clips) {
        SCOPED_TRACE(name + " at " + mentioned.where);
        auto recipe = bank.Recipes().find(name);
        ASSERT_NE(recipe, bank.Recipes().end()) << "no recipe";
        if (!recipe->second.score.empty()) {
            // Music costs a second a piece to render; its length is in its score.
            Score score;
            std::vector<std::string> errors;
            ASSERT_TRUE(ReadScoreFile(kContent + "/" + recipe->second.score, score, errors)) << errors.front();
            EXPECT_LE(score.Seconds() + (score.loop ? 0.0 : score.tail), mentioned.length + 1e-6);
            continue;
        }
        const PcmRef pcm = bank.Rendered(name);
        ASSERT_NE(pcm, nullptr);
        EXPECT_LE(pcm->Seconds(), mentioned.length + 1e-3);
        EXPECT_GT(lumivar::testing::Peak(lumivar::testing::MonoOf(*pcm)), 0.1f) << "heard";
    }
    EXPECT_TRUE(said.empty()) << said.front();
}

TEST(ShippedSounds, CheckRefusesAContentFolderWithAClipWithoutARecipe) {
    LumivarProcess lumivar;
    EXPECT_EQ(lumivar.Run({"check", kContent}).status, 0) << "the shipped content checks clean";

    const std::filesystem::path root = lumivar.Home() / "content";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "sounds");
    WriteText(root / "scenes/0.json", R"({"objects": [
  {"id": 1, "name": "Bell", "components": [
     {"type": "AudioSource", "clip": {"name": "bell", "length": 2}}]},
  {"id": 2, "name": "Gong", "components": [
     {"type": "AudioSource", "clip": {"name": "gong", "length": 2}}]}]})");
    WriteText(root / "sounds/bells.json", R"({"sounds": {"bell": {"layers": [{"pitch": 880, "decay": 1}]}}})");
    const RunResult run = lumivar.Run({"check", root.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (root / "scenes/0.json").string() +
                           ":5: clip 'gong': no recipe in sounds/; every clip the content names needs one\n");
}

}  // namespace
}  // namespace lumivar
