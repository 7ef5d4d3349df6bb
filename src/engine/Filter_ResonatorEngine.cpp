/*
 * Turns the engine's controls into string, pan, level and input-filter settings once per block,
 * then runs the input filter if it is on, the voices and the output gain. updateParams must run
 * before runVoices in each block, because it sets which voices are on and the targets their ramps
 * move towards. runVoices feeds the strings that are on through the string bank in chunks of at
 * most maxRows samples. mixVoices then folds each voice's string output, pan and level into the
 * left and right output with SSE, two voices to a register.
 */
#include "engine/Filter_ResonatorEngine.h"

#include "data/FilterEngineData.h"
#include "dsp/QoGainStep.h"
#include "dsp/QoPluckStringBank.h"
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
    // The control is clamped just inside 0..1 before mapping, so the level range stays within ±12
    // dB. For example, 0.75 gives 24 * 0.75 - 12 = 6 dB, a gain of about 2.
    const auto v = juce::jlimit (lowerLimit, upperLimit, control);
    return juce::Decibels::decibelsToGain (24.0f * v - 12.0f);
}

using Rows = QoPluckStringBank::Rows;

/** Each voice's left pan, right pan and level in its pair of lanes; one row when no
    voice ramps, one per sample otherwise, 0 in the lanes past the last voice. */
struct alignas (16) VoiceFactors
{
    // Each row holds one register of four lanes per voice pair: left and right of voice 2r, then
    // left and right of voice 2r + 1.
    Rows pan, level;
};

/** out = 0.12 (((v0 + v1) + v2) + ...) with v = string x pan x level, voice by voice in
    the order of the lanes: the sum the voices always gave, added one by one. */
template <int numRegisters, bool ramping>
void mixVoices (const Rows& strings, const VoiceFactors& factors, float* left, float* right, int numSamples) noexcept
{
    const auto scale = _mm_set1_ps (voiceSumScale);
    for (int i = 0; i < numSamples; ++i)
    {
        // When no voice ramps, only row 0 of the factors is filled, so every sample reads it.
        const auto f = ramping ? (size_t) i : 0;
        __m128 sum = _mm_setzero_ps();
        for (int r = 0; r < numRegisters; ++r)
        {
            const auto y = _mm_load_ps (strings[(size_t) i].data() + 4 * r);
            const auto v = _mm_mul_ps (_mm_mul_ps (y, _mm_load_ps (factors.pan[f].data() + 4 * r)),
                                       _mm_load_ps (factors.level[f].data() + 4 * r));
            // movehl copies lanes 2 and 3 onto lanes 0 and 1, so lane 0 gathers both voices' left
            // parts and lane 1 their right parts. Each later register is added onto the running
            // sum in the same way.
            sum = r == 0 ? _mm_add_ps (v, _mm_movehl_ps (v, v))
                         : _mm_add_ps (_mm_add_ps (sum, v), _mm_movehl_ps (v, v));
        }
        sum = _mm_mul_ps (sum, scale);
        _mm_store_ss (left + i, sum);
        // With a mono block only the left sum is written.
        if (right != nullptr)
            _mm_store_ss (right + i, _mm_shuffle_ps (sum, sum, _MM_SHUFFLE (1, 1, 1, 1)));
    }
}

template <bool ramping>
void mixVoices (int numRegisters, const Rows& strings, const VoiceFactors& factors, float* left, float* right,
                int numSamples) noexcept
{
    switch (numRegisters)
    {
        case 1: mixVoices<1, ramping> (strings, factors, left, right, numSamples); break;
        case 2: mixVoices<2, ramping> (strings, factors, left, right, numSamples); break;
        // Five voices need (5 + 1) / 2 = 3 registers. Any count other than 1 or 2 takes the
        // three-register path. Unused lanes carry pan and level 0.
        default: mixVoices<3, ramping> (strings, factors, left, right, numSamples); break;
    }
}

juce::dsp::StateVariableTPTFilterType inputFilterType (int type) noexcept
{
    switch (type)
    {
        case 1: return juce::dsp::StateVariableTPTFilterType::highpass;
        case 2: return juce::dsp::StateVariableTPTFilterType::bandpass;
        // Type 0 and any unknown type fall back to a low-pass.
        default: return juce::dsp::StateVariableTPTFilterType::lowpass;
    }
}
} // namespace

Filter_ResonatorEngine::Filter_ResonatorEngine (FilterEngineData& filter, ModDataHandler& mod,
                                                FxDataHandler& fx, GateCtrlSeqData& seq)
    : Filter_EngineBase (filter, mod, fx, seq)
{
    // Starting at silence means the first blocks after prepare fade in over the 0.05 s ramp rather
    // than jumping to the set level.
    outGain.setGainLinear (0.0f);
}

float Filter_ResonatorEngine::cutoffFor (float control) noexcept
{
    const auto x = (double) juce::jlimit (0.0f, 1.0f, control);
    // At x = 0 the Pade value is 1, so the cutoff is exactly 50 Hz, and it rises monotonically
    // with the control.
    return (float) (50.0 + 9950.0 * (padeExp (2.995732273553991 * x) - 1.0) / 19.0);
}

void Filter_ResonatorEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    Filter_EngineBase::prepare (newSpec);
    processingRate = (float) newSpec.sampleRate;

    const juce::dsp::ProcessSpec stereo { newSpec.sampleRate, newSpec.maximumBlockSize, 2 };
    // Voices are always prepared for two channels, even when the host block is mono.
    for (auto& voice : voices)
        voice.prepare (stereo);

    preFilter.prepare (newSpec);
    // The initial cutoff is capped at 0.45 of the rate. For example, at 22.05 kHz that is 9922.5
    // Hz rather than 10 kHz.
    preFilter.setCutoffFrequency (juce::jmin (10000.0f, maxCutoffOverRate * processingRate));
    preFilter.setResonance (0.707f);

    // For example, at 48 kHz this gives floor(19.2) = 19 steps. updateParams takes only one step
    // per block, so a glide lasts about 19 blocks, not 19 samples.
    cutoffSmoother.reset ((int) std::floor (0.0004 * newSpec.sampleRate));
    maxBlockSize = (int) newSpec.maximumBlockSize;

    outGain.prepare (newSpec);
    outGain.setRampDurationSeconds (0.05);
    reset();
}

void Filter_ResonatorEngine::reset()
{
    for (auto& voice : voices)
        voice.reset();
    // The cutoff jumps to its target instead of gliding from a stale value.
    cutoffSmoother.setCurrentAndTargetValue (cutoffSmoother.getTargetValue());
    preFilter.reset();
    outGain.reset();
}

void Filter_ResonatorEngine::restart()
{
    // Gain and cutoff are zeroed before reset, which snaps each to its target, so both start from
    // 0 and ramp up once the next block sets new targets.
    outGain.setGainLinear (0.0f);
    cutoffSmoother.setCurrentAndTargetValue (0.0f);
    for (auto& voice : voices)
    {
        voice.setGainLinear (1.0f);
        voice.setPan (0.0f);
    }
    reset();
    for (auto& voice : voices)
        voice.resonator.restart();
}

void Filter_ResonatorEngine::updateParams (int numSamples) noexcept
{
    const ModulatedParamReader reader (*scurve, modSigBlock, numSamples);
    auto& data = filterData;

    // The control is clamped just inside 0..1, so the decay spans from about 0.00001 s to 2.5 s
    // and is never 0.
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
        voice.setPan (2.0f * reader.read (params.pan, lowerLimit, upperLimit) - 1.0f);
        voice.setGainLinear (levelGainFor (reader.read (params.gain)));
        const auto fine = 2.0f * reader.read (params.fine, lowerLimit, upperLimit) - 1.0f;

        // Voice 1 sets the base note; the others sound an interval of up to two octaves
        // either side of it. The modulation spans three octaves and two octaves.
        const auto noteModulation = reader.modulation (params.note);
        if (k == 0)
        {
            // The raw control value is used here, not reader.read. For example, 48 with no
            // modulation gives 48 + 12 = 60, floor 60, which is within 0..72.
            const auto note = juce::jlimit (0.0f, (float) highestBaseNote, params.note.value.load()) + (float) lowestBaseNote
                              + 36.0f * noteModulation;
            baseNote = juce::jlimit (0, highestBaseNote, (int) std::floor (note));
            voice.resonator.setMidiNote (baseNote, fine);
        }
        else
        {
            // For example, a value of 31 gives an interval of +7. Over base note 60 the voice
            // plays 67, and the final clamp keeps the result within MIDI 0..127.
            const auto interval = params.note.value - (float) intervalCentre + 24.0f * noteModulation;
            const auto steps = juce::jlimit (-intervalCentre, intervalCentre, (int) std::floor (interval));
            voice.resonator.setMidiNote (juce::jlimit (0, 127, baseNote + steps), fine);
        }
    }

    outGain.setGainLinear (levelGainFor (reader.read (data.resonatorGain)));
    filterOn = data.resonatorFilterOn;
    preFilter.setType (inputFilterType (data.resonatorFilterType));
    cutoffSmoother.setTargetValue (cutoffFor (reader.read (data.resonatorFilterFreq, lowerLimit, 0.999999f)));
    // Held below Nyquist, so low host rates keep the filter stable; its coefficients are
    // worked out again only when the cutoff moved.
    if (const auto cutoff = juce::jmin (cutoffSmoother.getNextValue(), maxCutoffOverRate * processingRate);
        cutoff != preFilter.getCutoffFrequency())
        preFilter.setCutoffFrequency (cutoff);
}

void Filter_ResonatorEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();
    // Only up to the prepared block size and the first two channels are processed.
    const auto numSamples = juce::jmin (output.getNumSamples(), (size_t) maxBlockSize);
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) 2);
    if (numSamples == 0 || numChannels == 0)
        return;

    auto block = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    updateParams ((int) numSamples);

    // The filter runs in place, so the strings resonate on the filtered input.
    if (filterOn)
        preFilter.process (juce::dsp::ProcessContextReplacing<float> (block));

    runVoices (block);
    processGainStep (outGain, juce::dsp::ProcessContextReplacing<float> (block));
}

void Filter_ResonatorEngine::runVoices (juce::dsp::AudioBlock<float> block) noexcept
{
    std::array<ResonatorUnitProc*, numVoices> playing {};
    std::array<QoPluckResonator2*, numVoices> strings {};
    int numPlaying = 0;
    // Only voices that are on are checked for ramping. One ramping voice makes every voice take
    // per-sample factors for the whole block.
    bool ramping = false;
    for (size_t k = 0; k < voices.size(); ++k)
    {
        if (! voiceOn[k])
            continue;
        playing[(size_t) numPlaying] = &voices[k];
        strings[(size_t) numPlaying++] = &voices[k].resonator;
        voices[k].resonator.beginBlock();
        ramping = ramping || voices[k].isRamping();
    }

    if (numPlaying == 0)
    {
        // With no voice on, the block is silenced rather than passing the input through.
        block.clear();
        return;
    }

    const auto stereo = block.getNumChannels() == 2;
    auto* left = block.getChannelPointer (0);
    auto* right = stereo ? block.getChannelPointer (1) : nullptr;
    const auto numSamples = (int) block.getNumSamples();
    const auto numRegisters = (numPlaying + 1) / 2;

    VoiceFactors factors;
    Rows rows;
    for (int start = 0; start < numSamples; start += QoPluckStringBank::maxRows)
    {
        const auto n = juce::jmin (QoPluckStringBank::maxRows, numSamples - start);
        // For mono, the left channel is passed as both inputs. The bank works on this chunk before
        // mixVoices writes the mix over the same samples.
        QoPluckStringBank::process (strings.data(), numPlaying, left + start, (stereo ? right : left) + start, n, rows);

        // Held factors need their one row only once.
        const auto numRows = ramping ? n : (start == 0 ? 1 : 0);
        for (size_t i = 0; i < (size_t) numRows; ++i)
        {
            auto& pan = factors.pan[i];
            auto& level = factors.level[i];
            pan.fill (0.0f);
            level.fill (0.0f);
            for (size_t j = 0; j < (size_t) numPlaying; ++j)
            {
                // nextFactors is called once per row, so a ramping voice advances one sample per
                // row and a held voice is queried only once per block.
                const auto [leftPan, rightPan, gain] = playing[j]->nextFactors (stereo);
                pan[2 * j] = leftPan;
                pan[2 * j + 1] = rightPan;
                // Both lanes of a voice take the same level, while pan differs between left and
                // right.
                level[2 * j] = level[2 * j + 1] = gain;
            }
        }

        auto* rightOut = stereo ? right + start : nullptr;
        if (ramping)
            mixVoices<true> (numRegisters, rows, factors, left + start, rightOut, n);
        else
            mixVoices<false> (numRegisters, rows, factors, left + start, rightOut, n);
    }
}
