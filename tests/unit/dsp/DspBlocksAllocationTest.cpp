// Every block's per-block work (its setters and its process call) allocates nothing.
#include "dsp/QoBandpass2.h"
#include "dsp/QoDryWetMixer.h"
#include "dsp/QoDynSmoother.h"
#include "dsp/QoHaas.h"
#include "dsp/QoLadderFilter.h"
#include "dsp/QoPluckResonator2.h"
#include "dsp/QoSlide.h"
#include "dsp/QoVowelFilter2.h"
#include <functional>
#include <gtest/gtest.h>

// The test binary's allocation counter (tests/unit/support) counts malloc as well as
// operator new; AddressSanitizer owns malloc itself, so a sanitised build skips the count.
#include "unit/support/AllocationCounter.h"

#if ! defined (__SANITIZE_ADDRESS__)
namespace
{
using ScopedMallocCounter = ScopedAllocationCounter;

constexpr size_t blockSize = 256;
const juce::dsp::ProcessSpec spec { 48000.0, (juce::uint32) blockSize, 2 };

struct Case
{
    const char* name;
    std::function<void (juce::dsp::AudioBlock<float>&, int)> perBlock;
};

std::vector<Case> cases()
{
    auto slide = std::make_shared<qo::qodsp::QoSlide<float>>();
    auto smoother = std::make_shared<qo::qodsp::QoDynSmoother<float>>();
    auto bandpass = std::make_shared<QoBandpass2>();
    auto string = std::make_shared<QoPluckResonator2>();
    auto ladder = std::make_shared<QoLadderFilter<float>>();
    auto haas = std::make_shared<QoHaas>();
    auto vowel = std::make_shared<QoVowelFilter2>();
    auto mixer = std::make_shared<QoDryWetMixer<float>>();
    auto ringStorage = std::make_shared<juce::AudioBuffer<float>> (2, (int) blockSize);
    auto ring = std::make_shared<juce::dsp::AudioBlock<float>> (*ringStorage);

    slide->prepare (spec);
    smoother->prepare (spec);
    bandpass->prepare (spec);
    string->prepare (spec);
    ladder->prepare (spec);
    haas->prepare (spec);
    vowel->prepare (spec);
    mixer->prepare (spec);
    mixer->setDryBlock (*ring);
    mixer->setWetLatency (3.0f);

    using Block = juce::dsp::AudioBlock<float>;
    auto replacing = [] (Block& b) { return juce::dsp::ProcessContextReplacing<float> (b); };

    return {
        { "QoSlide", [slide] (Block& b, int i) { slide->setSlideUp (0.001f * (float) i); slide->processBlock (b, (int) b.getNumSamples()); } },
        { "QoDynSmoother", [smoother] (Block& b, int i) { smoother->setBaseFreqHz (2.0f + (float) i); smoother->process (b); } },
        { "QoBandpass2", [bandpass, replacing] (Block& b, int i) { bandpass->setCutoffReso (300.0f + 10.0f * (float) i, 5.0f); bandpass->process (replacing (b)); } },
        { "QoPluckResonator2", [string, replacing] (Block& b, int i) { string->setMidiNote (40 + i, 0.1f); string->setDacay (1.0f + (float) i); string->setDampen (0.3f); string->process (replacing (b)); } },
        { "QoLadderFilter", [ladder, replacing] (Block& b, int i) { ladder->setCutoffFrequencyHz (500.0f + (float) i, 0.5f); ladder->setResonance (0.5f); ladder->setDrive (2.0f); ladder->process (replacing (b)); } },
        { "QoHaas", [haas, replacing] (Block& b, int i) { haas->setHaas (0.1f * (float) (i % 10)); haas->process (replacing (b)); } },
        { "QoVowelFilter2", [vowel, replacing] (Block& b, int i) { vowel->setVowel (i % 5, 1, i % 2 == 0, { 0, 2, 4 }, 0.1f * (float) i); vowel->setReso (0.5f); vowel->setSmooth (0.4f); vowel->process (replacing (b)); } },
        { "QoDryWetMixer", [mixer, ring, ringStorage] (Block& b, int i) { mixer->setWetMixProportion (0.1f * (float) i); mixer->pushDrySamples (b); mixer->mixWetSamples2 (b); mixer->mixWetSamples (b); } },
    };
}
} // namespace

TEST (DspBlocks, perBlockWorkAllocatesNothing)
{
    juce::AudioBuffer<float> buffer (2, (int) blockSize);
    for (auto& c : cases())
    {
        for (int i = 0; i < (int) blockSize; ++i)
            buffer.setSample (0, i, std::sin ((float) i * 0.1f)), buffer.setSample (1, i, std::cos ((float) i * 0.1f));

        juce::dsp::AudioBlock<float> block (buffer);
        ScopedMallocCounter counter;
        for (int i = 0; i < 10; ++i)
            c.perBlock (block, i);
        EXPECT_EQ (counter.count(), 0u) << c.name;
    }
}
#else
TEST (DspBlocks, perBlockWorkAllocatesNothing)
{
    GTEST_SKIP() << "AddressSanitizer replaces malloc";
}
#endif
