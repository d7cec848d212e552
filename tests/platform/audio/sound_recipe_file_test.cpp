#include "platform/audio/sound_recipe_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace lumivar {
namespace {

using testing::TempFolder;

std::string Write(const TempFolder& folder, const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
}

TEST(SoundRecipeFile, ALikeLineMakesAVariantWithItsOwnSeedAndPitch) {
    TempFolder folder;
    const std::string path = Write(folder, "steps.json", R"({"sounds": {
  "step 1": {"peak": 0.4, "layers": [{"source": "noise", "decay": 0.1, "lowpass": 2000},
                                     {"source": "sine", "pitch": 100, "decay": 0.05}]},
  "step 2": {"like": "step 1", "seed": 7, "pitch": 1.5},
  "bell": {"file": "sounds/bell.wav"},
  "theme": {"score": "music/theme.json"}
}})");
    SoundRecipes recipes;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadSoundRecipeFile(path, recipes, errors)) << errors.front();
    const SoundRecipe& variant = recipes.at("step 2");
    EXPECT_EQ(variant.seed, 7u);
    EXPECT_FLOAT_EQ(variant.peak, 0.4f);
    ASSERT_EQ(variant.layers.size(), 2u);
    EXPECT_FLOAT_EQ(variant.layers[1].pitch, 150.0f);
    EXPECT_EQ(variant.layers[0].source, Waveform::Noise);
    EXPECT_EQ(recipes.at("bell").file, "sounds/bell.wav");
    EXPECT_FALSE(recipes.at("theme").IsSynthesized());
}

TEST(SoundRecipeFile, EachFaultIsNamedByFileLineSoundAndFieldAndTheFileAddsNothing) {
    struct Case {
        const char* recipe;
        const char* said;
    };
    const Case cases[] = {
        {R"({"layers": [{"source": "banjo"}]})", "field 'source': must be one of"},
        {R"({"layers": [{"pitch": 90000}]})", "field 'pitch': must be from 0 to 20000"},
        {R"({"layers": [{"wobble": 1}]})", "field 'wobble': not a layer field"},
        {R"({"layers": [{"repeat": 0}]})", "field 'repeat': must be a whole number"},
        {R"({"layers": []})", "field 'layers': must be an array of 1 to 16 layers"},
        {R"({"like": "nothing above"})", "field 'like': must name a recipe written above it"},
        {R"({"file": "../outside.wav"})", "field 'file':"},
        {R"({"file": "a.wav", "score": "b.json"})", "needs exactly one of layers, file or score"},
        {R"({"loop": true, "layers": [{"decay": 0.1}]})", "field 'length': a loop needs its length"},
        {R"({"layers": [{"sustain": 100, "decay": 60}]})", "last longer than 120 s"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = Write(folder, "bad.json", std::string("{\"sounds\": {\n  \"good\": {\"layers\": [{}]},\n  \"broken\": ") + c.recipe + "\n}}");
        SoundRecipes recipes;
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadSoundRecipeFile(path, recipes, errors)) << c.recipe;
        ASSERT_EQ(errors.size(), 1u) << c.recipe;
        EXPECT_EQ(errors[0].rfind(path + ":3: sound 'broken'", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_TRUE(recipes.empty()) << "a file with a fault adds none of its recipes";
    }
}

TEST(SoundRecipeFile, ANameWithARecipeInTwoFilesIsAFault) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "sounds");
    Write(folder, "sounds/a.json", R"({"sounds": {"thud": {"layers": [{}]}}})");
    Write(folder, "sounds/b.json", R"({"sounds": {"thud": {"layers": [{}]}}})");
    SoundRecipes recipes;
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadSoundRecipes(folder.Path().string(), recipes, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sound 'thud': already has a recipe in"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lumivar
