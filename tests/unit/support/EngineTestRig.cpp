/*
 * Builds the main engine with the blocks the processor would own and drives it. The constructor
 * shares one 56-channel modulation-signal block between both chains, sets a default rack order,
 * then prepares for stereo. process and render feed a stereo buffer through the engine block by
 * block.
 */
#include "unit/support/EngineTestRig.h"

EngineTestRig::EngineTestRig (double rate, int maxBlock)
    : sampleRate (rate), maxBlockSize (maxBlock)
{
    // Both chains are handed this block before prepare, so it must already have its final size.
    modSigStorage.setSize (56, maxBlockSize);
    modSigStorage.clear();
    modSigBlock = juce::dsp::AudioBlock<float> (modSigStorage);
    engine.modChain.setModSigBlks (modSigBlock);
    engine.rackChain.setModSigBlks (modSigBlock);
    fxData.setValueTreeToCashedVt (fxTree);
    // Written after the tree is attached, so the handler holds this default order.
    setRackOrder ("FX:10");
    engine.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
}

void EngineTestRig::setRackOrder (const juce::String& text)
{
    fxTree.setProperty ("F_Z0_b0", text, nullptr);
}

void EngineTestRig::process (juce::AudioBuffer<float>& buffer, int blockSize, Position position)
{
    // The last block may be shorter, e.g. 1000 samples at 256 give 256, 256, 256 and 232; every
    // block gets the same position.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start, (size_t) length);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block), position);
    }
}

juce::AudioBuffer<float> EngineTestRig::render (int numSamples, int blockSize,
                                                const std::function<float (int, int)>& input, Position position)
{
    // Each sample of the two channels is taken from the input callback before processing in place.
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, input (ch, i));
    process (buffer, blockSize, position);
    return buffer;
}
