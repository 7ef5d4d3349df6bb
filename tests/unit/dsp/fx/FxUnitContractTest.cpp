// The contract every effect unit keeps, checked over the whole unit table: mix 0 gives the
// input, a bypassed block changes neither audio nor state, reset silences, loud noise at
// any host rate with every setter at either end stays finite on mono and stereo blocks
// (a mono block must never reach for a second channel), and process allocates nothing.
#include "support/FxUnitCatalogue.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Default block length. run also takes a shorter one, and specAt prepares every unit for this
// maximum.
constexpr int blockSize = 256;

// Seeded uniform noise between -amplitude and amplitude. The default seed of 1 makes unseeded
// calls repeat the same signal.
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return b;
}

// Walks the buffer in blocks of block samples, trimming the last to what remains. The unit sees
// only the first channels channels: with 1 on a stereo buffer, the second channel is out of its
// reach and left as it was.
void run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer, int channels, int block = blockSize)
{
    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        const auto n = juce::jmin (block, buffer.getNumSamples() - start);
        juce::dsp::AudioBlock<float> b (buffer.getArrayOfWritePointers(), (size_t) channels, (size_t) start, (size_t) n);
        unit.process (juce::dsp::ProcessContextReplacing<float> (b));
    }
}

juce::dsp::ProcessSpec specAt (double rate, int channels)
{
    return { rate, (juce::uint32) blockSize, (juce::uint32) channels };
}

// Returns the largest absolute sample difference over the first channels channels. b must have at
// least as many samples as a.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channels)
{
    float worst = 0.0f;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return worst;
}
} // namespace

// Mix 0 is set before prepare. 4096 samples, sixteen 256-sample blocks, must then come back with
// no difference at all.
TEST (FxUnitContract, mixZeroReturnsTheInput)
{
    for (const auto& entry : fxcatalogue::units())
    {
        if (! entry.setMix)
            continue;
        auto unit = entry.make();
        entry.setMix (*unit, 0.0f);
        fxcatalogue::prepare (entry, *unit, specAt (48000.0, 2));
        const auto input = noise (2, 4096, 0.5f);
        auto out = input;
        run (*unit, out, 2);
        EXPECT_EQ (largestDifference (input, out, 2), 0.0f) << entry.name;
    }
}

// Two units are prepared alike and fed the same 1024 samples. Only one then gets a bypassed block,
// which must leave its audio alone. Both then process the same 2048 samples, and any difference
// means the bypassed block moved the unit's state.
TEST (FxUnitContract, bypassedBlockChangesNeitherAudioNorState)
{
    for (const auto& entry : fxcatalogue::units())
    {
        auto reference = entry.make();
        auto bypassed = entry.make();
        for (auto* u : { reference.get(), bypassed.get() })
            fxcatalogue::prepare (entry, *u, specAt (48000.0, 2));

        auto first = noise (2, 1024, 0.5f, 7);
        auto firstCopy = first;
        run (*reference, first, 2);
        run (*bypassed, firstCopy, 2);

        auto skipped = noise (2, blockSize, 0.5f, 8);
        const auto skippedInput = skipped;
        juce::dsp::AudioBlock<float> block (skipped);
        juce::dsp::ProcessContextReplacing<float> context (block);
        context.isBypassed = true;
        bypassed->process (context);
        EXPECT_EQ (largestDifference (skipped, skippedInput, 2), 0.0f) << entry.name;

        auto next = noise (2, 2048, 0.5f, 9);
        auto nextCopy = next;
        run (*reference, next, 2);
        run (*bypassed, nextCopy, 2);
        EXPECT_EQ (largestDifference (next, nextCopy, 2), 0.0f) << entry.name << ": state moved while bypassed";
    }
}

// Full-scale noise fills the unit's state before reset. The 8192 silent samples after reset must
// then peak at exactly zero, so reset has to clear what the loud pass left.
TEST (FxUnitContract, silenceInGivesSilenceOutAfterReset)
{
    for (const auto& entry : fxcatalogue::units())
    {
        auto unit = entry.make();
        fxcatalogue::prepare (entry, *unit, specAt (44100.0, 2));
        auto loud = noise (2, 8192, 1.0f);
        run (*unit, loud, 2);
        unit->reset();

        juce::AudioBuffer<float> silence (2, 8192);
        silence.clear();
        run (*unit, silence, 2);
        EXPECT_EQ (silence.getMagnitude (0, silence.getNumSamples()), 0.0f) << entry.name;
    }
}

// Layouts give prepared and processed channel counts, including a mono pass on a stereo
// preparation. Setters go to one end before prepare, then to the other end and back after it. Each
// run is 0.15 s of noise at level 4 in 200-sample blocks: 2400 samples, or twelve blocks, at 16
// kHz. Every processed sample must be finite and below 1000 in magnitude.
TEST (FxUnitContract, loudNoiseStaysFiniteAtEveryRateWithSettersAtBothEnds)
{
    struct Layout { int prepared; int processed; };
    for (const auto& entry : fxcatalogue::units())
        for (const auto rate : { 16000.0, 22050.0, 44100.0, 96000.0, 192000.0 })
            for (const auto end : { 0.0f, 1.0f })
                for (const auto layout : { Layout { 2, 2 }, Layout { 1, 1 }, Layout { 2, 1 } })
                {
                    auto unit = entry.make();
                    entry.setAll (*unit, end);
                    fxcatalogue::prepare (entry, *unit, specAt (rate, layout.prepared));
                    entry.setAll (*unit, 1.0f - end);
                    entry.setAll (*unit, end);

                    auto buffer = noise (2, (int) (rate * 0.15), 4.0f);
                    run (*unit, buffer, layout.processed, 200);
                    bool finite = true;
                    for (int c = 0; c < layout.processed; ++c)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            finite = finite && std::isfinite (buffer.getSample (c, i)) && std::abs (buffer.getSample (c, i)) < 1000.0f;
                    EXPECT_TRUE (finite) << entry.name << " at " << rate << " Hz, setters at " << end
                                         << ", " << layout.prepared << "/" << layout.processed << " channels";
                }
}

#if ! defined (__SANITIZE_ADDRESS__)
// Compiled only without AddressSanitizer. Each unit is prepared stereo, then run on one channel
// and on two. The counter's scope covers both setter calls and two passes of four blocks, and
// closes only after its count is taken.
TEST (FxUnitContract, processAndSettersAllocateNothing)
{
    for (const auto& entry : fxcatalogue::units())
        for (const auto channels : { 1, 2 })
        {
            auto unit = entry.make();
            fxcatalogue::prepare (entry, *unit, specAt (48000.0, 2));
            auto buffer = noise (2, blockSize * 4, 0.5f);
            std::size_t allocations = 0;
            {
                ScopedAllocationCounter counter;
                entry.setAll (*unit, 1.0f);
                run (*unit, buffer, channels);
                entry.setAll (*unit, 0.0f);
                run (*unit, buffer, channels);
                allocations = counter.count();
            }
            EXPECT_EQ (allocations, 0u) << entry.name << " on " << channels << " channel(s)";
        }
}
#endif
