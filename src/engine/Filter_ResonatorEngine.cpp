#include "engine/Filter_ResonatorEngine.h"

#include "data/FilterEngineData.h"
#include "dsp/QoGainStep.h"
#include "engine/ModulatedParamReader.h"

namespace
{
constexpr float voiceSumScale = 0.12f;
constexpr int lowestBaseNote = 12;
constexpr int highestBaseNote = 72;
constexpr int intervalCentre = 24;
constexpr float maxCutoffOverRate = 0.45f;
constexpr float upperLimit = 0.9999999f;
constexpr float lowerLimit = 1.0e-7f;

/** e^a by its [4/4] Pade approximant: the cutoff curve ends at 9989.65 Hz, not 10 kHz. */
double padeExp (double a) noexcept
{
    return ((((a + 20.0) * a + 180.0) * a + 840.0) * a + 1680.0)
           / ((((a - 20.0) * a + 180.0) * a - 840.0) * a + 1680.0);
}

/** -12 dB to +12 dB, 0 dB at 0.5, for a level control 0..1. */
float levelGainFor (float control) noexcept
{
    const auto v = juce::jlimit (lowerLimit, upperLimit, control);
    return juce::Decibels::decibelsToGain (24.0f * v - 12.0f);
}

juce::dsp::StateVariableTPTFilterType inputFilterType (int type) noexcept
{
    switch (type)
    {
        case 1: return juce::dsp::StateVariableTPTFilterType::highpass;
        case 2: return juce::dsp::StateVariableTPTFilterType::bandpass;
        default: return juce::dsp::StateVariableTPTFilterType::lowpass;
    }
}
} // namespace

Filter_ResonatorEngine::Filter_ResonatorEngine (FilterEngineData& filter, ModDataHandler& mod,
                                                FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
    outGain.setGainLinear (0.0f);
}

float Filter_ResonatorEngine::cutoffFor (float control) noexcept
{
    const auto x = (double) juce::jlimit (0.0f, 1.0f, control);
    return (float) (50.0 + 9950.0 * (padeExp (2.995732273553991 * x) - 1.0) / 19.0);
}

void Filter_ResonatorEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    processingRate = (float) newSpec.sampleRate;

    const juce::dsp::ProcessSpec stereo { newSpec.sampleRate, newSpec.maximumBlockSize, 2 };
    for (auto& voice : voices)
        voice.prepare (stereo);

    preFilter.prepare (newSpec);
    preFilter.setCutoffFrequency (juce::jmin (10000.0f, maxCutoffOverRate * processingRate));
    preFilter.setResonance (0.707f);

    cutoffSmoother.reset ((int) std::floor (0.0004 * newSpec.sampleRate));
    voiceBuffer.setSize (2 * numVoices, (int) newSpec.maximumBlockSize);
    voiceBuffer.clear();

    outGain.prepare (newSpec);
    outGain.setRampDurationSeconds (0.05);
    reset();
}

void Filter_ResonatorEngine::reset()
{
    for (auto& voice : voices)
        voice.reset();
    cutoffSmoother.setCurrentAndTargetValue (cutoffSmoother.getTargetValue());
    preFilter.reset();
    outGain.reset();
}

void Filter_ResonatorEngine::restart()
{
    outGain.setGainLinear (0.0f);
    cutoffSmoother.setCurrentAndTargetValue (0.0f);
    for (auto& voice : voices)
    {
        voice.gain.setGainLinear (1.0f);
        voice.panner.setPan (0.0f);
    }
    reset();
    for (auto& voice : voices)
        voice.resonator.restart();
}

void Filter_ResonatorEngine::updateParams (int numSamples) noexcept
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    const auto decaySeconds = 2.49999f * reader.read (data.resonatorDecay, lowerLimit, 0.999999f) + 0.00001f;
    const auto damping = reader.read (data.resonatorDamp, lowerLimit, 0.999999f);

    int baseNote = lowestBaseNote;
    for (int k = 0; k < numVoices; ++k)
    {
        const auto& params = data.resonatorUnit[(size_t) k];
        auto& voice = voices[(size_t) k];
        voiceOn[(size_t) k] = params.on;

        voice.resonator.setDacay (decaySeconds);
        voice.resonator.setDampen (damping);
        voice.panner.setPan (2.0f * reader.read (params.pan, lowerLimit, upperLimit) - 1.0f);
        voice.gain.setGainLinear (levelGainFor (reader.read (params.gain)));
        const auto fine = 2.0f * reader.read (params.fine, lowerLimit, upperLimit) - 1.0f;

        // Voice 1 sets the base note; the others sound an interval of up to two octaves
        // either side of it. The modulation spans three octaves and two octaves.
        const auto noteModulation = reader.modulation (params.note);
        if (k == 0)
        {
            const auto note = juce::jlimit (0.0f, (float) highestBaseNote, params.note.value.load()) + (float) lowestBaseNote
                              + 36.0f * noteModulation;
            baseNote = juce::jlimit (0, highestBaseNote, (int) std::floor (note));
            voice.resonator.setMidiNote (baseNote, fine);
        }
        else
        {
            const auto interval = params.note.value - (float) intervalCentre + 24.0f * noteModulation;
            const auto steps = juce::jlimit (-intervalCentre, intervalCentre, (int) std::floor (interval));
            voice.resonator.setMidiNote (juce::jlimit (0, 127, baseNote + steps), fine);
        }
    }

    outGain.setGainLinear (levelGainFor (reader.read (data.resonatorGain)));
    filterOn = data.resonatorFilterOn;
    preFilter.setType (inputFilterType (data.resonatorFilterType));
    cutoffSmoother.setTargetValue (cutoffFor (reader.read (data.resonatorFilterFreq, lowerLimit, 0.999999f)));
    // Held below Nyquist, so low host rates keep the filter stable.
    preFilter.setCutoffFrequency (juce::jmin (cutoffSmoother.getNextValue(), maxCutoffOverRate * processingRate));
}

void Filter_ResonatorEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();
    const auto numSamples = juce::jmin (output.getNumSamples(), (size_t) voiceBuffer.getNumSamples());
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) 2);
    if (numSamples == 0 || numChannels == 0)
        return;

    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    updateParams ((int) numSamples);

    if (filterOn)
        preFilter.process (juce::dsp::ProcessContextReplacing<float> (block));

    juce::dsp::AudioBlock<float> voiceBlock (voiceBuffer);
    voiceBlock = voiceBlock.getSubBlock (0, numSamples);
    const auto pairOf = [&voiceBlock, numChannels] (size_t k) { return voiceBlock.getSubsetChannelBlock (2 * k, numChannels); };

    for (size_t k = 0; k < voices.size(); ++k)
        if (voiceOn[k])
            pairOf (k).copyFrom (block);

    block.clear();
    for (size_t k = 0; k < voices.size(); ++k)
    {
        if (! voiceOn[k])
            continue;
        auto pair = pairOf (k);
        voices[k].process (juce::dsp::ProcessContextReplacing<float> (pair));
        block.add (pair);
    }

    block.multiplyBy (voiceSumScale);
    processGainStep (outGain, juce::dsp::ProcessContextReplacing<float> (block));
}
