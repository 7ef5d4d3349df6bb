/*
 * Tests QOVantorAudioProcessor as a host sees it: the defaults routed during preparation, fixed
 * answers to the host, host detection and program naming. They also cover how prepareToPlay sizes
 * the shared blocks, how processBlock handles hostile, empty, oversize and sidechain input, and
 * which bus layouts are accepted. RoutingRecorder subclasses the processor to log each
 * parameterChanged call, and ProcessorBlocks sets parameter 0 to 0 before each test. Audio tests
 * use ramp, a signal with opposite sign on odd channels, so sliced and whole-block runs can be
 * compared sample by sample.
 */
#include "plugin/QOVantorAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
// Re-runs the parameter base's preparation after construction so that the routing
// of the defaults can be observed through an overridden listener.
struct RoutingRecorder : QOVantorAudioProcessor
{
    RoutingRecorder()
    {
        // During the base constructor this override is not yet in force, so the log is cleared and
        // preparePlugin runs again here, where each default reaches the override below.
        calls.clear();
        preparePlugin();
    }

    void parameterChanged (const juce::String& id, float value) override
    {
        calls.emplace_back (id, value);
        // Forwarding keeps the real routing, so recording changes nothing the processor does.
        QOVantorAudioProcessor::parameterChanged (id, value);
    }

    std::vector<std::pair<juce::String, float>> calls;
};

juce::AudioBuffer<float> ramp (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, 0.001f * (float) i * (ch % 2 == 0 ? 1.0f : -1.0f));
    return buffer;
}

// With the filter switched off the processor's path is the input, delayed by the
// filter's latency once the 8 ms fade from the filtered path has run.
class ProcessorBlocks : public ::testing::Test
{
protected:
    void SetUp() override { processor.setValueToValueTree (0, 0.0f); }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    QOVantorAudioProcessor processor;
};
} // namespace

TEST (Processor, preparationRoutesEveryDefaultInProfileOrder)
{
    RoutingRecorder recorder;
    // One call per profile entry, 25 in all, each with that entry's id and default, in index
    // order.
    ASSERT_EQ (recorder.calls.size(), 25u);
    for (int i = 0; i < 25; ++i)
    {
        EXPECT_EQ (recorder.calls[(size_t) i].first, recorder.paramProfile.getParamID (i));
        EXPECT_EQ (recorder.calls[(size_t) i].second, recorder.paramProfile.getDefVal (i));
    }
}

TEST (Processor, fixedAnswersToTheHost)
{
    QOVantorAudioProcessor p;
    EXPECT_EQ (p.getName(), "QO-Vantor free");
    // The tail length is expected to be infinite.
    EXPECT_TRUE (std::isinf (p.getTailLengthSeconds()));
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Preset");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    // Before prepareToPlay the spec holds 1000 Hz and a block of 10, and the modulation block has
    // no channels.
    EXPECT_EQ (p.getProcessSpec().sampleRate, 1000.0);
    EXPECT_EQ (p.getProcessSpec().maximumBlockSize, 10u);
    EXPECT_EQ (p.getModSigBlock().getNumChannels(), 0u);
}

TEST (Processor, onlySteinbergHostsAndLogicAreTreatedSpecially)
{
    using Host = juce::PluginHostType;
    // Every Steinberg variant listed here and Logic count as special; the hosts in the second list
    // do not.
    for (auto host : { Host::SteinbergCubase4, Host::SteinbergCubase5Bridged, Host::SteinbergCubase10_5, Host::SteinbergCubaseGeneric,
                       Host::SteinbergNuendo3, Host::SteinbergWavelabGeneric, Host::SteinbergTestHost, Host::AppleLogic })
        EXPECT_TRUE (QOVantorAudioProcessor::isSteinbergOrLogic (host)) << (int) host;
    for (auto host : { Host::UnknownHost, Host::Reaper, Host::AbletonLive10, Host::BitwigStudio, Host::Ardour, Host::AppleGarageBand })
        EXPECT_FALSE (QOVantorAudioProcessor::isSteinbergOrLogic (host)) << (int) host;

    QOVantorAudioProcessor p;
    // The engine's flag must match the test for the host actually running.
    EXPECT_EQ (p.getMainEngine().steinbergOrLogicHost, QOVantorAudioProcessor::isSteinbergOrLogic (juce::PluginHostType().type));
}

TEST (Processor, theOneProgramIsNamedAfterThePreset)
{
    QOVantorAudioProcessor p;
    p.setPresetName ("Bass");
    EXPECT_EQ (p.getProgramName (0), "Bass");
    // An empty name leaves the program name at "Bass".
    p.setPresetName ({});
    EXPECT_EQ (p.getProgramName (0), "Bass");

    // A root in capitals with only a filtermain child that holds presetname is enough for a load
    // to rename the program.
    juce::XmlElement document ("QOVANTORFREE");
    auto* filter = document.createNewChildElement ("filtermain");
    filter->setAttribute ("presetname", "Lead");
    p.loadStateFromXML (&document, false, {});
    EXPECT_EQ (p.getProgramName (0), "Lead") << "a loaded state names the program";
    p.loadStateFromXML (&document, false, "Pad");
    EXPECT_EQ (p.getProgramName (0), "Pad") << "a loaded preset too";
}

TEST_F (ProcessorBlocks, prepareSizesTheSharedBlocksZeroed)
{
    // Preparing twice, with the smaller size second, checks that the blocks shrink as well as
    // grow.
    for (int size : { 512, 64 })
    {
        processor.prepareToPlay (48000.0, size);
        EXPECT_EQ (processor.getProcessSpec().sampleRate, 48000.0);
        EXPECT_EQ (processor.getProcessSpec().maximumBlockSize, (juce::uint32) size);
        EXPECT_EQ (processor.getProcessSpec().numChannels, 2u);
        const auto& mod = processor.getModSigBlock();
        // 56 modulation channels of the block size, each zeroed: findMinAndMax on all zeros gives
        // the empty range at 0.
        ASSERT_EQ (mod.getNumChannels(), 56u);
        ASSERT_EQ (mod.getNumSamples(), (size_t) size);
        for (size_t ch = 0; ch < mod.getNumChannels(); ++ch)
            EXPECT_EQ (juce::FloatVectorOperations::findMinAndMax (mod.getChannelPointer (ch), size), juce::Range<float>());
        EXPECT_EQ (processor.getSidechainBlock().getNumChannels(), 1u);
        EXPECT_EQ (processor.getSidechainBlock().getNumSamples(), (size_t) size);
        // The audio FIFO is one sample longer than the block: a block of 512 gives 513.
        EXPECT_EQ (processor.getAudioFifo().fifo.getTotalSize(), size + 1);
        EXPECT_EQ (processor.getAudioFifo().buffer.getNumSamples(), size + 1);
        EXPECT_GT (processor.getLatencySamples(), 0) << "the default SVF's oversampling delay, known from prepare on";
    }
}

TEST_F (ProcessorBlocks, outputIsClippedAndNeverNonFinite)
{
    processor.prepareToPlay (48000.0, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float in : { 25.0f, -30.0f, 19.5f, nan, inf, -inf, 400.0f })
    {
        // Three channels, the two main ones and the sidechain; only the two outputs are checked.
        juce::AudioBuffer<float> buffer (3, 64);
        for (int ch = 0; ch < 3; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), in, 64);
        process (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)) && std::abs (buffer.getSample (ch, i)) <= 20.0f)
                    << "input " << in;
    }

    // Non-finite input leaves no trace in the filter: ordinary audio is heard again.
    auto buffer = ramp (3, 512);
    process (buffer);
    // The ramp's second half runs from 0.256 to 0.511, so a magnitude above 0.1 shows audio
    // passing again.
    EXPECT_GT (buffer.getMagnitude (0, 256, 256), 0.1f);
}

TEST_F (ProcessorBlocks, emptyAndOversizeBlocksAreHandled)
{
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> empty (3, 0);
    process (empty);

    // Longer than the prepared maximum: processed in slices, as if the host had sent them.
    auto buffer = ramp (3, 1000);
    process (buffer);

    QOVantorAudioProcessor sliced;
    sliced.setValueToValueTree (0, 0.0f);
    sliced.prepareToPlay (48000.0, 64);
    auto expected = ramp (3, 1000);
    // The reference gets the same ramp in 64-sample slices that refer to its own data; 1000 is 15
    // × 64 + 40, so the last slice has 40 samples.
    for (int start = 0; start < 1000; start += 64)
    {
        const auto length = juce::jmin (64, 1000 - start);
        juce::AudioBuffer<float> slice (expected.getArrayOfWritePointers(), 3, start, length);
        juce::MidiBuffer midi;
        sliced.processBlock (slice, midi);
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR (buffer.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << ch << ":" << i;
}

TEST_F (ProcessorBlocks, sidechainIsFoldedIntoItsBlockAndNeverReachesTheOutput)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (48000.0, 32);

    // Channel 0 is the mono main input, channel 1 the sidechain (shared with output 1).
    juce::AudioBuffer<float> buffer (2, 32);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 32);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 0.25f, 32);
    // The mono input is expected on both outputs while the sidechain block holds 0.25.
    process (buffer);

    for (int i = 0; i < 32; ++i)
    {
        EXPECT_FLOAT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << "the mono input on both sides";
        EXPECT_EQ (processor.getSidechainBlock().getSample (0, i), 0.25f);
    }

    // A stereo sidechain is summed at -3 dB.
    layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (48000.0, 32);
    juce::AudioBuffer<float> stereoSide (3, 32);
    juce::FloatVectorOperations::fill (stereoSide.getWritePointer (0), 0.5f, 32);
    juce::FloatVectorOperations::fill (stereoSide.getWritePointer (1), 0.25f, 32);
    juce::FloatVectorOperations::fill (stereoSide.getWritePointer (2), 0.75f, 32);
    process (stereoSide);
    // The two sidechain channels sum to 0.25 + 0.75 = 1.0, and 1.0 × 0.707 gives the expected
    // 0.707.
    EXPECT_FLOAT_EQ (processor.getSidechainBlock().getSample (0, 5), 0.707f);
    // With a stereo sidechain the mono main input must still reach both outputs equally.
    EXPECT_FLOAT_EQ (stereoSide.getSample (1, 5), stereoSide.getSample (0, 5));
}

TEST (Processor, layoutCheck)
{
    QOVantorAudioProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        std::vector<Set> inputs, outputs;
        bool accepted;
    };
    // Main input mono or stereo, output stereo, sidechain mono, stereo or none.
    const Case cases[] = {
        { { Set::stereo(), Set::mono() }, { Set::stereo() }, true },
        { { Set::mono(), Set::disabled() }, { Set::stereo() }, true },
        { { Set::stereo(), Set::stereo() }, { Set::stereo() }, true },
        { { Set::stereo() }, { Set::stereo() }, true },
        { { Set::createLCR(), Set::mono() }, { Set::stereo() }, false },
        { { Set::stereo(), Set::mono() }, { Set::mono() }, false },
        { { Set::stereo(), Set::mono() }, { Set::createLCR() }, false },
        { { Set::stereo(), Set::mono() }, { Set::discreteChannels (2) }, false },
        { { Set::stereo(), Set::mono() }, {}, false },
        { { Set::disabled(), Set::mono() }, { Set::stereo() }, false },
        { { Set::discreteChannels (2), Set::mono() }, { Set::stereo() }, false },
        { { Set::stereo(), Set::createLCR() }, { Set::stereo() }, false },
        { { Set::stereo(), Set::quadraphonic() }, { Set::stereo() }, false },
        { {}, { Set::stereo() }, false },
    };
    // Each case builds a layout from its sets; a failing case's message names the main input, the
    // sidechain and the output.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.addArray (c.inputs.data(), (int) c.inputs.size());
        layout.outputBuses.addArray (c.outputs.data(), (int) c.outputs.size());
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.accepted)
            << (c.inputs.empty() ? juce::String ("no input") : c.inputs[0].getDescription()) << ", "
            << (c.inputs.size() > 1 ? c.inputs[1].getDescription() : juce::String ("no sidechain")) << " -> "
            << (c.outputs.empty() ? juce::String ("no output") : c.outputs[0].getDescription());
    }
}
