#include "dsp/QoTableTransform.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>

// The effect units' wave tables moved from JUCE's table to this one: every read must give
// JUCE's value to the bit, or the units would change their sound.
TEST (QoTableTransform, readsAsJucesTableToTheBitAlsoInBlocks)
{
    struct Case
    {
        float minimum, maximum;
        size_t points;
    };
    const std::function<float (float)> wave = [] (float x) { return std::sin (6.2831853f * x) + 0.25f * x; };
    for (const auto& c : { Case { 0.0f, 1.0f, 128 }, Case { 0.0f, 1.0f, 256 }, Case { -2.0f, 3.0f, 100 } })
    {
        juce::dsp::LookupTableTransform<float> reference (wave, c.minimum, c.maximum, c.points);
        QoTableTransform table;
        table.initialise (wave, c.minimum, c.maximum, c.points);

        // the ends, just inside and outside them, every point, and positions between
        std::vector<float> inputs { c.minimum, c.maximum, -0.0f, std::nextafter (c.maximum, 0.0f), c.minimum - 1.0f, c.maximum + 5.0f };
        juce::Random random (4);
        for (int i = 0; i < 3000; ++i)
            inputs.push_back (c.minimum - 0.1f + (c.maximum - c.minimum + 0.2f) * random.nextFloat());
        for (size_t i = 0; i < c.points; ++i)
            inputs.push_back (c.minimum + (c.maximum - c.minimum) * (float) i / (float) (c.points - 1));

        auto block = inputs;
        ASSERT_EQ (block.size() % 4, 2u); // a tail after the last group of four
        table.processBlock (block.data(), (int) block.size());
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            const auto expected = reference.processSample (inputs[i]);
            ASSERT_EQ (table.processSample (inputs[i]), expected) << inputs[i];
            ASSERT_EQ (block[i], expected) << "block " << inputs[i];
        }
    }
}
