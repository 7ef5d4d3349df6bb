/*
 * Runs a phaser in either design. The constructor fills the two LFO shapes, prepare sizes the
 * quarter-rate phasor and the LFO buffer, and reset places every stage at its resting cutoff. Each
 * process call first turns the phasor's phases into one all-pass coefficient per channel at each
 * control point. It then runs both channels together through the stage chain, subtracting the
 * previous sample's saturated feedback, and hands the result to the dry/wet mixer. Setters store a
 * value and call update, which moves the smoothers' targets and the phasor's settings.
 */
#include "dsp/fx/QoPhaser.h"

template <QoPhaserDesign design>
QoPhaserUnit<design>::QoPhaserUnit()
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    if constexpr (isSwept)
    {
        // Swept shapes start at their low point: at x = 0 the sine gives (sin(1.5 pi) + 1) / 2 = 0
        // and the second shape gives 1 - 1^0.8 = 0.
        qofx::buildWave (waveTables[0], [] (float x) { return (std::sin (2.0 * pi * (x + 0.75)) + 1.0) * 0.5; });
        qofx::buildWave (waveTables[1], [] (float x) { return 1.0 - std::pow (std::abs (std::sin (pi * (x + 0.5))), 0.8); });
    }
    else
    {
        // The fixed-pair sine starts mid-way at 0.5, and the second shape starts at 1.
        qofx::buildWave (waveTables[0], [] (float x) { return (std::sin (2.0 * pi * x) + 1.0) * 0.5; });
        qofx::buildWave (waveTables[1], [] (float x) { return 1.0 - std::abs (std::sin (pi * x)); });
    }
}

template <QoPhaserDesign design>
void QoPhaserUnit<design>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // At 44.1 kHz this is 21609 Hz, above both caps. At 22.05 kHz it is 10804.5 Hz, which then
    // takes the place of the swept design's 12 kHz cap in cutoffFor.
    maxFrequency = (float) (0.49 * sampleRate);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    dryWet.prepare (spec, 0);

    for (auto& s : centreSmoothers)
    {
        qofx::setSteps (s, 0.03, sampleRate);
    }

    // One phasor step per control point.
    auto controlSpec = spec;
    // The phasor is stepped only once per control point, so it runs at a quarter of the rate.
    controlSpec.sampleRate = 0.25 * sampleRate;
    phasor.freqRampSeconds = 0.0003f;
    phasor.prepare (controlSpec);
    // A block of n samples has at most ceil(n / 4) control points, and n / 4 + 1 covers that: 129
    // slots for 512 samples, or 3 for 10.
    lfoBuffer.setSize (2, (int) spec.maximumBlockSize / 4 + 1);

    // update sets the smoother targets first. reset then snaps the centre smoothers to those
    // targets and derives the resting cutoffs, which need sampleRate and maxFrequency from above.
    update();
    reset();
}

template <QoPhaserDesign design>
void QoPhaserUnit<design>::reset()
{
    feedbackSamples.fill (0.0f);
    // Every stage, in use or not, so a later stage count starts clean.
    const auto fixedG = _mm_set1_ps (coefficientFor (fixedStageHz));
    // In the fixed-pair design, stages 0 and 1 keep this 772 Hz coefficient for good, because
    // process only rewrites stages from index 2 upwards.
    for (size_t k = 0; k < allpassStages.size(); ++k)
    {
        allpassStages[k].s = _mm_setzero_ps();
        if (! isSwept && k < 2)
            allpassStages[k].G = fixedG;
    }
    phasor.reset();
    dryWet.reset();
    for (auto& s : centreSmoothers)
        s.setCurrentAndTargetValue (s.getTargetValue());
    qofx::setSteps (depthSmoother, 0.0125, sampleRate);
    qofx::setSteps (stereoSmoother, 0.0001, sampleRate);
    for (auto& s : feedbackSmoothers)
        qofx::setSteps (s, 0.05, sampleRate);

    // Stages start at the resting cutoff rather than at 0 Hz.
    for (size_t c = 0; c < 2; ++c)
        cutoffs[c] = cutoffFor (juce::jlimit (0.0f, 1.0f, isSwept ? centreSmoothers[c].getTargetValue() : centre));
    // Lanes 2 and 3 get a zero coefficient; their results are never written back to a channel.
    const auto restingG = _mm_setr_ps (coefficientFor (cutoffs[0]), coefficientFor (cutoffs[1]), 0.0f, 0.0f);
    for (size_t k = isSwept ? 0 : 2; k < (size_t) maxStages; ++k)
        allpassStages[k].G = restingG;
}

template <QoPhaserDesign design>
void QoPhaserUnit<design>::setCentreFrequency (float newCentre) noexcept
{
    centre = newCentre;
    for (auto& s : centreSmoothers)
        s.setTargetValue (newCentre);
}

template <QoPhaserDesign design>
void QoPhaserUnit<design>::update()
{
    phasor.setFrequency (rate);
    phasor.setStereoOffset (stereoSmoother.getNextValue());
    depthSmoother.setTargetValue (0.5f * depth);
    dryWet.setWetMixProportion (mix);
    // Feedback 0 gives 0.4, 0.5 gives 0.6875 and 1 gives 0.975. Inversion flips the sign of both
    // channels' targets.
    const auto gain = 0.4f + (0.975f - 0.4f) * feedback;
    for (auto& s : feedbackSmoothers)
        s.setTargetValue (invertFeedback ? -gain : gain);
}

template <QoPhaserDesign design>
float QoPhaserUnit<design>::cutoffFor (float v) const noexcept
{
    // v = 0 gives minFreq and v = 1 gives top, with an equal frequency ratio for each equal step
    // of v in between.
    const auto top = juce::jmin (maxFrequency, maxFreqCap);
    return minFreq * std::pow (top / minFreq, v);
}

template <QoPhaserDesign design>
float QoPhaserUnit<design>::coefficientFor (float hz) const noexcept
{
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * (double) hz / sampleRate);
    // At fc = fs / 4, g = tan(pi / 4) = 1 and G = 0.5. For any positive finite g, G stays between
    // 0 and 1.
    return g / (1.0f + g);
}

template <QoPhaserDesign design>
void QoPhaserUnit<design>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    // Control points: samples i with (counter + i) % 4 == 0.
    const auto first = (4 - subSampleCounter) % 4;
    // Counting every fourth sample from first: n = 10 and first = 3 give (10 - 3 + 3) / 4 = 2
    // points, at samples 3 and 7. A block no longer than first has none.
    const auto points = n > first ? (n - first + 3) / 4 : 0;

    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    if (points > 0)
    {
        lfo = lfo.getSubBlock (0, (size_t) points);
        lfo.clear();
        phasor.process (lfo, points);
        qofx::mapThrough (waveTables[(size_t) waveIndex], lfo, channels, points);
        qofx::applyDepth (depthSmoother, lfo, channels, points);
        for (size_t c = 0; c < channels; ++c)
        {
            auto* m = lfo.getChannelPointer (c);
            for (int k = 0; k < points; ++k)
            {
                const auto base = isSwept ? centreSmoothers[c].getNextValue() : centre;
                // The modulation is added to the centre position and clamped to 0..1 before the
                // exponential map, so no cutoff leaves minFreq..top. cutoffs keeps the last
                // point's value for getSweptCutoff.
                cutoffs[c] = cutoffFor (juce::jlimit (0.0f, 1.0f, m[k] + base));
                m[k] = coefficientFor (cutoffs[c]);
            }
        }
    }

    // The dry copy must be taken before the wet path overwrites the block.
    dryWet.pushDrySamples (wet);

    // Both channels run as the lanes of one register; a mono block as the left lane of a
    // pair whose right lane is dropped.
    const auto firstSwept = isSwept ? 0 : 2;
    // Stages at or above lastStage keep their state and coefficient untouched until the count
    // grows again.
    const auto lastStage = isSwept ? juce::jlimit (0, maxStages, stages) : 6;
    auto* left = wet.getChannelPointer (0);
    auto* right = wet.getChannelPointer (channels - 1);
    const auto* coefficientsLeft = lfo.getChannelPointer (0);
    const auto* coefficientsRight = lfo.getChannelPointer (channels - 1);
    auto chain = allpassStages;
    auto s = _mm_setr_ps (feedbackSamples[0], feedbackSamples[1], 0.0f, 0.0f);
    auto counter = subSampleCounter;
    int k = 0;
    for (int i = 0; i < n; ++i)
    {
        // Coefficients change only at control points. Between points the stages hold the previous
        // point's value, or the resting value set by reset.
        if (counter == 0 && k < points)
        {
            const auto G = _mm_setr_ps (coefficientsLeft[k], coefficientsRight[k], 0.0f, 0.0f);
            ++k;
            for (int st = firstSwept; st < lastStage; ++st)
                chain[(size_t) st].G = G;
        }
        auto y = _mm_sub_ps (_mm_setr_ps (left[i], right[i], 0.0f, 0.0f), s);
        for (int st = 0; st < lastStage; ++st)
            y = chain[(size_t) st].processSample (y);
        // Right is written first so that in a mono block, where both pointers name channel 0, the
        // left lane's result is the one kept.
        right[i] = y[1];
        left[i] = y[0];
        const auto gain = _mm_setr_ps (feedbackSmoothers[0].getNextValue(), feedbackSmoothers[1].getNextValue(), 0.0f, 0.0f);
        // The feedback gains advance every sample, although the coefficients change only every
        // fourth sample.
        s = qofx::saturate (_mm_mul_ps (gain, y));
        counter = (counter + 1) & 3;
    }
    allpassStages = chain;
    feedbackSamples = { qofx::flushed (s[0]), qofx::flushed (s[1]) };
    // The cycle position carries into the next block: counter 1 with n = 10 becomes 3.
    subSampleCounter = (subSampleCounter + n) & 3;

    dryWet.mixWetSamples (wet);
}

// Both designs are compiled here because the member templates are defined in this file.
template class QoPhaserUnit<QoPhaserDesign::swept>;
template class QoPhaserUnit<QoPhaserDesign::fixedPair>;
