#include "ModRackFixture.h"

#include "engine/mod/QoShaperEngine.h"

#include <gtest/gtest.h>

namespace
{
std::vector<float> shaped (const ShaperPointList& points, std::vector<float> phases)
{
    ModRackFixture rack;
    auto& record = rack.modData.shaperData[0];
    record.handOverPoints (points);
    QoShaperEngine engine (ModIds::firstShaper, 0, rack.modData, rack.seqData);
    float* channels[] { phases.data() };
    juce::dsp::AudioBlock<float> block (channels, 1, phases.size());
    engine.processShape (block, record);
    return phases;
}
} // namespace

TEST (QoShaperEngine, CurveThroughItsPoints)
{
    struct Case { ShaperPointList points; std::vector<float> phases; std::vector<float> expected; };
    const Case cases[] {
        { ShaperData::defaultPoints(), { 0.25f, 0.5f, 0.75f }, { 0.5f, 1.0f, 0.5f } },
        // the last segment returns to the first point's value at the end of the cycle
        { { { 0.0f, 0.2f, 0.0f }, { 0.6f, 0.8f, 0.0f } }, { 0.3f, 0.6f, 0.8f }, { 0.5f, 0.8f, 0.5f } },
        // curvature 1 starts flat and rises late, -1 the mirror image; 0.5 enters as 0.5
        { { { 0.0f, 0.0f, 1.0f }, { 0.5f, 1.0f, 0.0f } }, { 0.25f }, { 0.0f } },
        { { { 0.0f, 0.0f, -1.0f }, { 0.5f, 1.0f, 0.0f } }, { 0.25f }, { 1.0f } },
        { { { 0.0f, 0.0f, 0.5f }, { 0.5f, 1.0f, 0.0f } }, { 0.25f }, { 0.196f } },
        { { { 0.0f, 0.0f, 0.018f }, { 0.5f, 1.0f, 0.0f } }, { 0.25f }, { 0.5f } },
        // two points at one x: the later one starts the segment
        { { { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.2f, 0.0f }, { 0.5f, 0.9f, 0.0f } }, { 0.5f, 0.75f }, { 0.9f, 0.45f } },
        // a wrap inside the block starts again at the first segment
        { ShaperData::defaultPoints(), { 0.9f, 0.95f, 0.02f, 0.05f }, { 0.2f, 0.1f, 0.04f, 0.1f } },
    };
    for (const auto& c : cases)
    {
        const auto values = shaped (c.points, c.phases);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (values[i], c.expected[i], 2.0e-3f) << "phase " << c.phases[i] << " of a list of " << c.points.size();
    }
}

TEST (QoShaperEngine, PlaysTheDefaultTriangleAtItsRateAndTakesNewListsWhole)
{
    ModRackFixture rack;
    rack.set ("M_F0_h0", 1);
    rack.set ("M_F0_j0", 9); // 2 Hz at 120 BPM: 24000 samples a cycle
    rack.set ("M_F0_c0", 1);
    rack.setRack ("MOD:290");
    const auto samples = rack.collect (28, 100, 480);
    const auto peak = std::max_element (samples.begin() + 24000, samples.begin() + 48000);
    EXPECT_NEAR (*peak, 0.5f, 1.0e-3f) << "bipolar triangle";
    const auto trough = std::min_element (samples.begin() + 24000, samples.begin() + 48000);
    EXPECT_NEAR (*trough, -0.5f, 1.0e-3f);
    EXPECT_NEAR (std::distance (trough, peak), 12000.0, 300.0) << "half a cycle from bottom to top";

    rack.modData.shaperData[0].handOverPoints ({ { 0.0f, 0.75f, 0.0f }, { 0.5f, 0.75f, 0.0f } });
    rack.run (480);
    for (int i = 0; i < 480; ++i)
        ASSERT_NEAR (rack.sample (28, i), 0.25f, 1.0e-5f) << "the whole block plays the new list";
}
