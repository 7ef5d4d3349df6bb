// JUCE's VST3 wrapper cannot pass the processor more than the prepared maximum, but
// other wrappers and hosts do. The processor cuts such blocks into prepared-size
// slices: the result must be what those slices give when they arrive one by one.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

namespace
{
// A host block of 65 is the smallest that must be cut into slices.
constexpr int preparedMaximum = 64;
constexpr int numFilterTypes = 6;

// Only input channels get noise; any further channels keep what `makeBuffer` gave them.
void fillNoise (juce::AudioBuffer<float>& buffer, int numInputs, juce::Random& random)
{
    for (int ch = 0; ch < numInputs; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
}

void setUpFilter (ProcessorRig& rig, int type)
{
    // The type is normalised over 0…1, so type 3 of 6 is 3 / 5 = 0.6.
    rig.automate (1, (float) type / (float) (numFilterTypes - 1));
    rig.automate (7, 0.6f);  // cutoff
    rig.automate (8, 0.5f);  // resonance
}
} // namespace

TEST (OversizedBlocks, areProcessedAsTheirPreparedSizeSlices)
{
    using Set = juce::AudioChannelSet;
    const std::pair<Set, Set> layouts[] = { { Set::stereo(), Set::mono() }, { Set::mono(), Set::mono() }, { Set::stereo(), Set::disabled() } };
    // 65 gives slices of 64 and 1, 127 gives 64 and 63, and 1000 gives fifteen of 64 and one of
    // 40. 64 and 3 need no cutting.
    const int hostBlocks[] = { 65, 1000, 4096, 127, 64, 3 };

    for (const auto& [mainIn, sidechain] : layouts)
        for (int type = 0; type < numFilterTypes; ++type)
        {
            // Two rigs with identical setup: one gets whole blocks and the other the slices.
            // Filter state carries across blocks, so both must see the same run of samples.
            ProcessorRig oversized (44100.0, preparedMaximum, mainIn, sidechain);
            ProcessorRig sliced (44100.0, preparedMaximum, mainIn, sidechain);
            ASSERT_TRUE (oversized.layoutAccepted && sliced.layoutAccepted);
            setUpFilter (oversized, type);
            setUpFilter (sliced, type);
            const auto numInputs = oversized.processor.getTotalNumInputChannels();
            const auto context = mainIn.getDescription() + " + " + sidechain.getDescription() + ", type " + juce::String (type);

            juce::Random random (type);
            for (const auto length : hostBlocks)
            {
                auto whole = oversized.makeBuffer (length);
                fillNoise (whole, numInputs, random);
                // The copy is taken before rendering because `render` writes over its buffer in
                // place.
                auto pieces = whole;
                oversized.render (whole);

                for (int start = 0; start < length; start += preparedMaximum)
                {
                    // The last slice takes whatever remains, e.g. 40 of 1000.
                    const auto slice = juce::jmin (preparedMaximum, length - start);
                    auto piece = sliced.makeBuffer (slice);
                    for (int ch = 0; ch < numInputs; ++ch)
                        piece.copyFrom (ch, 0, pieces, ch, start, slice);
                    sliced.render (piece);
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < slice; ++i)
                        {
                            const auto expected = piece.getSample (ch, i);
                            const auto actual = whole.getSample (ch, start + i);
                            // Every sample must also be finite and within `outputLimit`.
                            ASSERT_TRUE (std::isfinite (actual) && std::abs (actual) <= QOVantorAudioProcessor::outputLimit)
                                << context << ", block of " << length << ": " << actual;
                            // Exact float equality: slicing must reproduce the separate slices
                            // sample for sample on both output channels.
                            ASSERT_EQ (actual, expected) << context << ", block of " << length << ", channel " << ch
                                                         << ", sample " << start + i;
                        }
                }
            }
        }
}
