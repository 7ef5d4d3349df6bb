/*
 * Runs two comb lines per channel, sample by sample. Line A delays each channel's previous input
 * plus output; its read is scaled by the loop gain, saturated and band-limited. Line B wraps that
 * result in an all-pass comb whose coefficient is the tone. The two delay settings become seconds
 * through an exponential curve and glide per sample through the two-channel smoother into the rows
 * of delayTimes. The lines cache each delay's split into whole and fractional samples. prepare
 * must run before process, and it ends with reset.
 */
#include "dsp/fx/QoDualComb.h"

#include "dsp/QoDelayRing.h"

namespace
{
constexpr std::array<float, 2> shortRange { 0.001f, 0.035f };
constexpr std::array<float, 2> longRangeSeconds { 0.001f, 0.3f };
constexpr float maxLineSeconds = 0.5f;

// JUCE's rational approximation of exp, in double.
double fastExp (double x) noexcept
{
    return (1680.0 + x * (840.0 + x * (180.0 + x * (20.0 + x)))) / (1680.0 + x * (-840.0 + x * (180.0 + x * (-20.0 + x))));
}
} // namespace

void QoDualComb::CombLine::prepare (float rate)
{
    lineRate = juce::jmax (rate, 1000.0f);
    // At 48 kHz a line holds 24000 samples; the rate floor of 1000 keeps length at least 500.
    length = (int) (maxLineSeconds * lineRate);
    QoDelayRing::createDelayLine (buffer, storage, starts, ends, lasts, length, 2);
    clear();
}

void QoDualComb::CombLine::clear() noexcept
{
    buffer.clear();
    for (size_t c = 0; c < 2; ++c)
        writePos[c] = ends[c];
    interpState.fill (0.0f);
}

float QoDualComb::CombLine::readThenWrite (int channel, float seconds, float input) noexcept
{
    const auto c = (size_t) channel;
    // The split is recomputed only when the requested time changes, so a steady delay costs one
    // comparison per sample; lastSeconds starts at -1, so the first call always computes it.
    if (seconds != lastSeconds[c])
    {
        lastSeconds[c] = seconds;
        // Example: 48 kHz and 0.00721 s give d = 346.2, so whole is 346 and fraction about 0.2;
        // the clamp keeps d between 1 and length - 2.
        const auto d = juce::jlimit (1.0f, (float) (length - 2), lineRate * seconds);
        whole[c] = (int) d;
        fraction[c] = d - (float) whole[c];
    }
    // The ring is length + 1 samples long: the write position cycles from starts to ends.
    float out = 0.0f;
    QoDelayRing::getTapOut (out, fraction[c], interpState[c], writePos[c], starts[c], whole[c], length + 1);
    *writePos[c] = input;
    writePos[c] = writePos[c] == ends[c] ? starts[c] : writePos[c] + 1;
    return out;
}

QoDualComb::QoDualComb()
{
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    // Heard from the start (0 dB) rather than silent until a gain is set.
    gain.setGainLinear (1.0f);
}

void QoDualComb::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    // Two rows whatever the ProcessSpec: one per comb.
    delayTimes.setSize (2, 2 * (int) spec.maximumBlockSize);
    // These 1 ms ramps are stepped once per process call, with one getNextValue per block, so at
    // 48 kHz they take 48 blocks to finish.
    feedbackSmoother.reset ((int) std::floor (0.001 * spec.sampleRate));
    toneSmoother.reset ((int) std::floor (0.001 * spec.sampleRate));
    for (auto& line : combLines)
        line.prepare (sampleRate);
    gain.prepare (spec);
    gain.setRampDurationSeconds (0.04);
    dryWet.prepare (spec);
    highPass.prepare (spec);
    highPass.setCutoffFrequency (qofx::belowNyquist (120.0f, spec.sampleRate));
    lowPass.prepare (spec);
    lowPass.setCutoffFrequency (qofx::belowNyquist (13000.0f, spec.sampleRate));
    // Two smoother channels, one per comb delay rather than per audio channel; calcCoef is called
    // after the base frequency and sensitivity are set.
    delaySmoother.prepare ({ spec.sampleRate, spec.maximumBlockSize, 2 });
    delaySmoother.setBaseFreqHz (1.0f);
    delaySmoother.setSens (2.0f);
    delaySmoother.calcCoef();
    reset();
}

void QoDualComb::reset()
{
    for (auto& line : combLines)
        line.clear();
    // Snaps each smoother to its target so that a reset leaves no ramp running.
    feedbackSmoother.setCurrentAndTargetValue (feedbackSmoother.getTargetValue());
    toneSmoother.setCurrentAndTargetValue (toneSmoother.getTargetValue());
    delayTimes.clear();
    gain.reset();
    dryWet.reset();
    highPass.reset();
    lowPass.reset();
    feedStates.fill (0.0f);
    allpassStates.fill (0.0f);
    delaySmoother.reset();
}

float QoDualComb::delaySeconds (float setting, bool longRangeOn) noexcept
{
    const auto& range = longRangeOn ? longRangeSeconds : shortRange;
    // The curve rises from 0 at setting 0 to 1 at setting 1; setting 0.5 gives (e^1.498 - 1) / 19
    // = 0.183, so 0.001 + 0.183 * 0.034 = 7.2 ms in the short range.
    const auto curve = (fastExp (juce::jlimit (0.0, 1.0, (double) setting) * 2.995732273553991) - 1.0) / 19.0;
    return (float) (range[0] + curve * (range[1] - range[0]));
}

void QoDualComb::setDelayRaw (float a, bool longA, float b, bool longB) noexcept
{
    delayRaw = { a, b };
    longRange = { longA, longB };
}

void QoDualComb::forceToSetDelayTime (float a, bool longA, float b, bool longB) noexcept
{
    setDelayRaw (a, longA, b, longB);
    // Setting both smoother states directly skips the glide; the targets still come from delayRaw
    // at the next block.
    delaySmoother.setState (delaySeconds (a, longA), 0);
    delaySmoother.setState (delaySeconds (b, longB), 1);
}

void QoDualComb::setFb (float f, bool cross) noexcept
{
    feedbackSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, f));
    crossFeedback = cross;
}

void QoDualComb::setTone (float t) noexcept
{
    // Tone 0 gives K = 0.9, tone 0.5 gives 0.5 and anything above 0.99 gives 0.01, so K stays
    // within 0.01 .. 0.9.
    toneSmoother.setTargetValue (t > 0.99f ? 0.01f : juce::jmin (1.0f - t, 0.9f));
}

void QoDualComb::updateDelayTime (int numSamples) noexcept
{
    // Row c holds comb c's delay for every sample of the block, shared by both audio channels; the
    // target is recomputed per block from the latest settings.
    for (int c = 0; c < 2; ++c)
    {
        const auto target = delaySeconds (delayRaw[(size_t) c], longRange[(size_t) c]);
        auto* row = delayTimes.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
            row[i] = delaySmoother.processSample (target, c);
    }
}

void QoDualComb::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    // The dry copy is taken before the loop overwrites the block; mixWetSamples blends it back in
    // after the gain.
    dryWet.pushDrySamples (wet);
    updateDelayTime (n);
    const auto K = toneSmoother.getNextValue();
    // Feedback 0 gives 0.3, 0.5 gives about 0.868 and 1 gives 0.999, so the loop gain stays below
    // 1 before the saturation.
    const auto loopGain = std::pow (feedbackSmoother.getNextValue(), 0.3f) * 0.699f + 0.3f;
    const auto cross = crossFeedback && channels == 2;

    const auto* delayA = delayTimes.getReadPointer (0);
    const auto* delayB = delayTimes.getReadPointer (1);
    for (int i = 0; i < n; ++i)
    {
        // Cross mode reads the other channel's states, as they stood before this sample.
        const auto feeds = feedStates;
        const auto allpasses = allpassStates;
        for (size_t k = 0; k < channels; ++k)
        {
            auto* out = wet.getChannelPointer (k);
            const auto x = out[i];
            const auto source = cross ? 1 - k : k;
            // Only the right channel is detuned in cross mode; because its time then differs from
            // the left's, the lines recompute their delay split on every call.
            const auto detuned = cross && k == 1;
            const auto ch = (int) k;

            // Line A is fed the source channel's x + z from the previous sample.
            const auto a = combLines[0].readThenWrite (ch, detuned ? 1.1f * delayA[i] : delayA[i], feeds[source]);
            const auto w = lowPass.processSample (ch, highPass.processSample (ch, qofx::saturate (a * loopGain)));
            const auto b = combLines[1].readThenWrite (ch, detuned ? 0.9f * delayB[i] : delayB[i], allpasses[source]);
            // With the next step this forms an all-pass comb around line B: u = w - K b goes into
            // the line and z = K u + b comes out.
            const auto u = w - K * b;
            allpassStates[k] = u;
            const auto z = u * K + b;
            feedStates[k] = x + z;
            // The output carries 0.3 of the dry input and 1.3 of z.
            out[i] = z + (x + z) * 0.3f;
        }
    }

    juce::dsp::ProcessContextReplacing<float> wetContext (wet);
    gain.process (wetContext);
    dryWet.mixWetSamples (wet);

    // Interpolation states below 1e-8 are zeroed after each block, so a decaying tail does not
    // linger in tiny values.
    for (auto& line : combLines)
        for (auto& s : line.interpState)
            if (std::abs (s) <= 1.0e-8f)
                s = 0.0f;
}
