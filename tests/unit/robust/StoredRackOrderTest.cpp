// A stored effect order is played as the rack shows it: the main filter is always in the
// rack, first when the order does not name it, so a hand-made or damaged state never
// plays unfiltered.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 256, numBlocks = 16;

// Noise, the same on every run.
std::vector<float> makeInput()
{
    juce::Random random (3);
    std::vector<float> input ((size_t) (blockSize * numBlocks));
    for (auto& sample : input)
        sample = random.nextFloat() - 0.5f;
    return input;
}

// The first output channel, for the input on both channels, of a processor that loaded a
// state with that effect order (none when void) and a low, all-wet SVF cut-off.
std::vector<float> renderLoadedWith (const juce::var& fxOrder, const std::vector<float>& input)
{
    ProcessorRig rig (48000.0, blockSize);
    auto document = rig.saveDocument();
    document->setAttribute ("A0_f0", 1.0);
    document->setAttribute ("A1_a0", 0.1);
    auto* fx = document->getChildByName ("fxmain");
    if (fxOrder.isVoid())
        fx->removeAttribute ("F_Z0_b0");
    else
        fx->setAttribute ("F_Z0_b0", fxOrder.toString());
    rig.loadDocument (*document);

    std::vector<float> output;
    for (int b = 0; b < numBlocks; ++b)
    {
        auto buffer = rig.makeBuffer (blockSize);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input.data() + b * blockSize, blockSize);
        rig.render (buffer);
        output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }
    return output;
}
} // namespace

TEST (StoredRackOrder, theMainFilterPlaysWhereverTheOrderLacksIt)
{
    const auto input = makeInput();
    const auto filtered = renderLoadedWith ("FX:10", input);
    ASSERT_NE (filtered, input);

    for (const auto& order : { juce::var ("FX:161"), juce::var() })
        EXPECT_EQ (renderLoadedWith (order, input), filtered) << order.toString();
}
