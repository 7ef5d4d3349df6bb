#include "engine/mod/LinearGlide.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <vector>

// The block writer must give juce::SmoothedValue's linear values to the bit (stored renders
// were made with it): across block edges, a glide ending inside a block, a retarget
// mid-glide, an unchanged target and a zero-length glide.
TEST (LinearGlide, writesTheValuesOfJucesLinearSmoothing)
{
    struct Case
    {
        int steps;
        float start;
        std::vector<std::pair<int, float>> blocks; // samples, then the target set before the block
    };
    const Case cases[] {
        { 512, 0.0f, { { 32, 1.0f }, { 100, 1.0f }, { 7, 0.3f }, { 512, 0.3f }, { 3, 0.3f } } },
        { 8, 0.5f, { { 8, 2.0f }, { 8, -1.0f }, { 5, -1.0f } } },
        { 1, 0.2f, { { 4, 0.9f }, { 1, 0.1f } } },
        { 0, 0.2f, { { 4, 0.9f } } },
    };
    for (const auto& c : cases)
    {
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> reference;
        reference.reset (c.steps);
        reference.setCurrentAndTargetValue (c.start);
        LinearGlide glide;
        glide.reset (c.steps);
        glide.setCurrentAndTarget (c.start);

        for (const auto& [numSamples, target] : c.blocks)
        {
            reference.setTargetValue (target);
            glide.setTarget (target);
            std::vector<float> written ((size_t) numSamples);
            glide.write (written.data(), numSamples, 3.0f);
            for (int i = 0; i < numSamples; ++i)
                ASSERT_EQ (written[(size_t) i], 3.0f * reference.getNextValue()) << c.steps << " steps, sample " << i;
            EXPECT_EQ (glide.isGliding(), reference.isSmoothing()) << c.steps;
            EXPECT_EQ (glide.getCurrent(), reference.getCurrentValue()) << c.steps;
        }
    }
}
