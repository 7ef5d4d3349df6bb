// Hosts do unusual things for hours: odd rates and block sizes, automation on every
// block, hostile input. The plug-in must neither crash nor hang, and its output must
// stay finite and within the output limit whatever it is fed.
#include "host/PluginHost.h"
#include <gtest/gtest.h>

namespace
{
constexpr double sampleRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
// Up to the prepared maximum: JUCE's VST3 wrapper itself cannot take more (the processor
// is tested with longer blocks directly).
constexpr int blockSizes[] = { 0, 1, 2, 3, 17, 64, 127, 333, 511, PluginHost::defaultBlock };
constexpr int numFilterTypes = 6;
constexpr int filterTypeIndex = 1;
constexpr int numAutomatedParameters = 24; // the 25th only tells the host about state changes
constexpr float outputLimit = 20.0f;

enum class Signal
{
    silence,
    noise,
    dc,
    plusThousand,
    minusThousand,
    nonFinite,
};
constexpr Signal signals[] = { Signal::silence, Signal::noise, Signal::dc, Signal::plusThousand, Signal::minusThousand, Signal::nonFinite };

const char* nameOf (Signal signal)
{
    static const char* const names[] = { "silence", "noise", "DC", "+1000", "-1000", "NaN/inf" };
    return names[(int) signal];
}

float sampleOf (Signal signal, juce::Random& random, int index)
{
    switch (signal)
    {
        case Signal::silence: return 0.0f;
        case Signal::noise: return random.nextFloat() * 2.0f - 1.0f;
        case Signal::dc: return 1.0f;
        case Signal::plusThousand: return 1000.0f;
        case Signal::minusThousand: return -1000.0f;
        case Signal::nonFinite:
        {
            static const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                              -std::numeric_limits<float>::infinity(), 0.5f };
            return specials[index % 4];
        }
    }
    return 0.0f;
}

using Set = juce::AudioChannelSet;
struct Layout
{
    const char* name;
    Set mainIn, sidechain;
};
const Layout layouts[] = {
    { "stereo + mono sidechain", Set::stereo(), Set::mono() },
    { "stereo, no sidechain", Set::stereo(), Set::disabled() },
    { "mono + mono sidechain", Set::mono(), Set::mono() },
    { "mono, no sidechain", Set::mono(), Set::disabled() },
    { "stereo + stereo sidechain", Set::stereo(), Set::stereo() },
};

bool applyLayout (PluginHost& host, const Layout& layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout.mainIn);
    buses.inputBuses.add (layout.sidechain);
    buses.outputBuses.add (Set::stereo());
    return host.setLayout (buses);
}

// Every unit of both racks, so that every modulation engine and effect unit runs.
void loadFullRacks (PluginHost& host)
{
    auto document = host.saveDocument();
    juce::String modRack ("MOD:"), fxRack ("FX:");
    for (int unit = 0; unit < 56; ++unit)
        modRack << (unit + 1) * 10 << ' ';
    for (int unit = 0; unit < 41; ++unit)
        fxRack << (unit + 1) * 10 << ' ';
    document->getChildByName ("modmain")->setAttribute ("M_Z0_b0", modRack.trimEnd());
    document->getChildByName ("modmain")->setAttribute ("M_Z0_a0", 1.0);
    document->getChildByName ("fxmain")->setAttribute ("F_Z0_b0", fxRack.trimEnd());
    document->getChildByName ("fxmain")->setAttribute ("F_Z0_a0", 1.0);
    host.loadChunk (frameChunk (*document));
}

// Automates every parameter to a random value, now and then to one of its extremes,
// and moves the transport the way hosts do (stopped, pre-roll, odd tempi, no position).
void automateEverything (PluginHost& host, juce::Random& random, int filterType)
{
    for (int index = 0; index < numAutomatedParameters; ++index)
    {
        const auto roll = random.nextInt (8);
        const auto value = roll == 0 ? 0.0f : roll == 1 ? 1.0f : random.nextFloat();
        host.parameterAt (index)->setValueNotifyingHost (value);
    }
    host.parameterAt (filterTypeIndex)->setValueNotifyingHost ((float) filterType / (float) (numFilterTypes - 1));

    auto& head = host.playHead;
    head.hasPosition = random.nextInt (10) != 0;
    head.playing = random.nextBool();
    static const double tempi[] = { 1.0, 60.0, 120.0, 173.5, 999.0 };
    head.bpm = tempi[random.nextInt (5)];
    if (random.nextInt (16) == 0)
        head.ppq = -random.nextDouble() * 4.0; // pre-roll
}

// Fails once per block with the first offending sample, so a fault does not flood the log.
void expectBounded (const juce::AudioBuffer<float>& buffer, const std::string& context)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = buffer.getSample (ch, i);
            if (! std::isfinite (x) || std::abs (x) > outputLimit)
            {
                ADD_FAILURE() << context << ": channel " << ch << " sample " << i << " is " << x;
                return;
            }
        }
}

float rms (const juce::AudioBuffer<float>& buffer)
{
    double sum = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sum += (double) buffer.getSample (ch, i) * buffer.getSample (ch, i);
    return (float) std::sqrt (sum / (2.0 * buffer.getNumSamples()));
}
} // namespace

TEST (HostStress, everyRateLayoutBlockSizeTypeAndSignalUnderRandomAutomation)
{
    juce::Random random (20261213);
    for (const auto& layout : layouts)
    {
        PluginHost host;
        ASSERT_TRUE (applyLayout (host, layout)) << layout.name;
        const bool fullRacks = layout.sidechain != Set::disabled();
        if (fullRacks)
            loadFullRacks (host);

        for (const auto rate : sampleRates)
        {
            host.plugin().releaseResources();
            host.prepare (rate, PluginHost::defaultBlock);
            const auto numInputs = host.plugin().getTotalNumInputChannels();

            for (int type = 0; type < numFilterTypes; ++type)
                for (const auto signal : signals)
                {
                    const auto context = std::string (layout.name) + (fullRacks ? ", full racks" : "") + " at "
                                         + std::to_string ((int) rate) + " Hz, type " + std::to_string (type) + ", "
                                         + nameOf (signal);
                    for (int pass = 0; pass < 3; ++pass)
                    {
                        automateEverything (host, random, type);
                        const auto length = blockSizes[random.nextInt ((int) std::size (blockSizes))];
                        auto buffer = host.constantBuffer (length, 0.0f);
                        for (int ch = 0; ch < numInputs; ++ch)
                            for (int i = 0; i < length; ++i)
                                buffer.setSample (ch, i, sampleOf (signal, random, i + ch));
                        host.render (buffer);
                        expectBounded (buffer, context + ", block of " + std::to_string (length));
                    }
                }
        }
    }
}

TEST (HostStress, everyFilterTypeRecoversFromHostileInput)
{
    // A filter whose state took a NaN or blew up is silenced by the output guard for
    // good; after the hostile input has passed, the same noise must sound again.
    for (int type = 0; type < numFilterTypes; ++type)
    {
        PluginHost host;
        host.parameterAt (filterTypeIndex)->setValueNotifyingHost ((float) type / (float) (numFilterTypes - 1));
        host.prepare();
        juce::Random random (type);

        auto render = [&] (Signal source, int blocks)
        {
            auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
            const auto gain = source == Signal::noise ? 0.25f : 1.0f;
            for (int block = 0; block < blocks; ++block)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, gain * sampleOf (source, random, i + ch));
                host.render (buffer);
            }
            return buffer;
        };

        const auto before = rms (render (Signal::noise, 40));
        for (const auto signal : { Signal::nonFinite, Signal::plusThousand, Signal::minusThousand })
        {
            const auto context = "type " + std::to_string (type) + " after " + nameOf (signal);
            render (signal, 8);
            render (Signal::silence, 100); // about a second for tails and guards to settle
            const auto after = render (Signal::noise, 40);
            expectBounded (after, context);
            EXPECT_GT (rms (after), 0.25f * before) << context << " (rms before " << before << ")";
            EXPECT_LT (rms (after), 4.0f * before + 1e-3f) << context << " (rms before " << before << ")";
        }
    }
}

namespace
{
// Every filter type with its defaults, at the rates hosts use, low ones included: loud
// noise in, and the output stays within a few dB of it for seconds on end. A filter that
// runs away shows as output far above the input long before it reaches the output clip.
class HostRateSweep : public ::testing::TestWithParam<int>
{
};

constexpr double sweepRates[] = { 16000.0, 22050.0, 24000.0, 32000.0, 40000.0, 44000.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
constexpr double sweepSeconds = 3.0;
constexpr float noiseLevel = 1.0f;
constexpr float windowSeconds = 0.1f;
// Above the input by at most a few dB; the crossover's bands default to level 1, +16 dB.
constexpr float maxGainDecibels[numFilterTypes] = { 6.0f, 6.0f, 6.0f, 16.0f + 6.0f, 6.0f, 6.0f };
// Band-passes, formants and strings take part of broadband noise away, more at high rates.
constexpr float minGainDecibels = -24.0f;
} // namespace

TEST_P (HostRateSweep, defaultsStayNearTheInputLevelAtEveryRate)
{
    const auto type = GetParam();
    PluginHost host;
    host.parameterAt (filterTypeIndex)->setValueNotifyingHost ((float) type / (float) (numFilterTypes - 1));
    juce::Random random (type + 1);
    const auto inputRms = noiseLevel / std::sqrt (3.0f);

    for (const auto rate : sweepRates)
    {
        host.plugin().releaseResources();
        host.prepare (rate, PluginHost::defaultBlock);
        const auto context = "type " + std::to_string (type) + " at " + std::to_string ((int) rate) + " Hz";

        const auto windowLength = (int) (windowSeconds * rate);
        const auto numWindows = (int) (sweepSeconds / windowSeconds);
        auto buffer = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
        float loudest = 0.0f, lastWindowRms = 0.0f;
        for (int window = 0; window < numWindows; ++window)
        {
            double sum = 0.0;
            for (int done = 0; done < windowLength; done += PluginHost::defaultBlock)
            {
                const auto length = juce::jmin (PluginHost::defaultBlock, windowLength - done);
                buffer.setSize (buffer.getNumChannels(), length, false, false, true);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < length; ++i)
                        buffer.setSample (ch, i, noiseLevel * (2.0f * random.nextFloat() - 1.0f));
                host.render (buffer);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < length; ++i)
                        sum += (double) buffer.getSample (ch, i) * buffer.getSample (ch, i);
            }
            lastWindowRms = (float) std::sqrt (sum / (2.0 * windowLength));
            loudest = juce::jmax (loudest, lastWindowRms);
        }
        EXPECT_LT (juce::Decibels::gainToDecibels (loudest / inputRms), maxGainDecibels[type]) << context;
        EXPECT_GT (juce::Decibels::gainToDecibels (lastWindowRms / inputRms), minGainDecibels) << context;
    }
}

INSTANTIATE_TEST_SUITE_P (EveryFilterType, HostRateSweep, ::testing::Range (0, numFilterTypes));
