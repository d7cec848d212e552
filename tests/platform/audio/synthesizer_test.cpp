#include "platform/audio/synthesizer.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/sound_analysis.h"

namespace lumivar {
namespace {

using testing::MonoOf;
using testing::Onsets;
using testing::Peak;
using testing::SpreadOf;

SoundRecipe Recipe(std::vector<SoundLayer> layers) {
    SoundRecipe recipe;
    recipe.name = "test sound";
    recipe.layers = std::move(layers);
    return recipe;
}

SoundLayer Layer(Waveform source, float pitch, float decay) {
    SoundLayer layer;
    layer.source = source;
    layer.pitch = pitch;
    layer.decay = decay;
    return layer;
}

TEST(Synthesizer, TheSameRecipeAlwaysGivesTheSameSamplesAndAnotherSeedOthers) {
    SoundRecipe recipe = Recipe({Layer(Waveform::Noise, 0, 0.2f), Layer(Waveform::Crackle, 0, 0.2f)});
    const Pcm first = Synthesize(recipe);
    EXPECT_EQ(Synthesize(recipe).samples, first.samples);
    recipe.seed = 2;
    EXPECT_NE(Synthesize(recipe).samples, first.samples);
}

TEST(Synthesizer, ASoundLastsItsLayersAndPeaksAtItsPeak) {
    SoundRecipe recipe = Recipe({Layer(Waveform::Square, 220, 0.3f), Layer(Waveform::Sine, 110, 0.5f)});
    recipe.layers[1].delay = 0.25f;
    recipe.peak = 0.6f;
    const Pcm pcm = Synthesize(recipe);
    EXPECT_NEAR(pcm.Seconds(), 0.25 + 0.002 + 0.5, 1e-3);
    EXPECT_NEAR(Peak(MonoOf(pcm)), 0.6f, 1e-3f);
    EXPECT_EQ(pcm.samples.back(), 0) << "a one-shot ends at rest";
}

TEST(Synthesizer, RepeatsAreHeardAsOnsetsAtTheirIntervals) {
    SoundLayer tap = Layer(Waveform::Sine, 300, 0.03f);
    tap.repeat = 4;
    tap.every = 0.2f;
    const std::vector<double> onsets = Onsets(MonoOf(Synthesize(Recipe({tap}))));
    ASSERT_EQ(onsets.size(), 4u);
    for (size_t i = 0; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i], 0.2 * i, 0.011);
}

TEST(Synthesizer, FiltersMoveTheEnergyWhereTheySay) {
    SoundLayer low = Layer(Waveform::Noise, 0, 0.5f);
    low.lowpass = 300;
    SoundLayer high = Layer(Waveform::Noise, 0, 0.5f);
    high.highpass = 5000;
    const testing::Spread dull = SpreadOf(MonoOf(Synthesize(Recipe({low}))));
    const testing::Spread bright = SpreadOf(MonoOf(Synthesize(Recipe({high}))));
    EXPECT_GT(dull.lowShare, 0.6f);
    EXPECT_LT(dull.highShare, 0.01f);
    EXPECT_LT(bright.lowShare, 0.01f);
    EXPECT_GT(bright.highShare, 0.4f);  // the one-pole split counts some of 5 kHz as below 4 kHz
}

TEST(Synthesizer, ALoopIsItsLengthAndRunsIntoItsStartWithoutASeam) {
    SoundLayer bed = Layer(Waveform::Pink, 0, 0.0f);
    bed.lowpass = 1200;
    SoundLayer drip = Layer(Waveform::Sine, 1400, 0.05f);
    drip.delay = 0.9f;  // rings across the loop's end, so it is wrapped to the start
    SoundRecipe recipe = Recipe({bed, drip});
    recipe.loop = true;
    recipe.length = 1.0f;
    const Pcm pcm = Synthesize(recipe);
    ASSERT_EQ(pcm.Frames(), static_cast<size_t>(kSampleRate));
    EXPECT_TRUE(pcm.loops);
    const std::vector<float> x = MonoOf(pcm);
    float largestStep = 0.0f;
    for (size_t i = 1; i < x.size(); ++i) largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
    EXPECT_LE(std::abs(x.front() - x.back()), largestStep) << "the seam is no bigger than any step inside";
}

}  // namespace
}  // namespace lumivar
