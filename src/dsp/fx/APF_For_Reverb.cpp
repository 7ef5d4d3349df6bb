#include "dsp/fx/APF_For_Reverb.h"

void APF_For_Reverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    if ((float) spec.sampleRate != sampleRate)
    {
        sampleRate = (float) spec.sampleRate;
        makeDelayLine();
    }
    reset();
}

void APF_For_Reverb::makeDelayLine()
{
    length = juce::jmax (1, (int) (sampleRate * delayTime));
    buffer.allocate ((size_t) length + 1, true);
    writePos = 0;
}

void APF_For_Reverb::reset()
{
    if (buffer != nullptr)
        juce::FloatVectorOperations::clear (buffer.get(), length + 1);
}

void APF_For_Reverb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0)
        return;
    auto* x = block.getChannelPointer (0);
    for (size_t i = 0; i < block.getNumSamples(); ++i)
        x[i] = processSample (x[i]);
}
