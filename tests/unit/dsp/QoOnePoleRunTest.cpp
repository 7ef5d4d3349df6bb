#include "dsp/QoOnePoleRun.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The group form gives the recursion, whatever the run length and however the runs are
// cut, within float rounding of it (which grows with the time constant); the reference
// runs in double on full-scale noise.
TEST (QoOnePoleRun, runsMatchTheSerialRecursionAcrossCalls)
{
    struct Case
    {
        float feedback;
        std::vector<int> runLengths;
        double tolerance;
    };
    const Case cases[] {
        { 0.0f, { 9 }, 1.0e-7 },                   // no memory: the input itself
        { 0.5f, { 1, 2, 3, 4, 5 }, 3.0e-7 },       // runs shorter than a group and the tails after them
        { 0.98699f, { 32, 7, 100, 1 }, 1.0e-6 },   // 10 ms at 48 kHz
        { 0.99997917f, { 512, 13, 512 }, 5.0e-6 }, // 1 s at 48 kHz: nearly a hold
    };
    juce::Random random (3);
    for (const auto& c : cases)
    {
        const float gain = 1.0f - c.feedback;
        QoOnePoleRun run (c.feedback);
        float y = 0.25f;
        double reference = 0.25;
        int position = 0;
        for (const auto length : c.runLengths)
        {
            std::vector<float> samples ((size_t) length);
            for (auto& s : samples)
                s = 2.0f * random.nextFloat() - 1.0f;
            const auto input = samples;
            y = run.run (samples.data(), length, y);
            for (int i = 0; i < length; ++i, ++position)
            {
                reference = (double) gain * input[(size_t) i] + (double) c.feedback * reference;
                ASSERT_NEAR (samples[(size_t) i], reference, c.tolerance) << "feedback " << c.feedback << " at " << position;
            }
            EXPECT_EQ (y, samples.back()) << "the returned state is the last output";
        }
    }
}
} // namespace
