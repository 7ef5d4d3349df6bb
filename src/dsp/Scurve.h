#pragma once

#include <JuceHeader.h>

#include <algorithm>

/** Odd-symmetric depth curves for modulation amounts in [-1, 1].

    A slot amount d is applied as sign(d) * T(min(|d|, 1)), where T is a 128-point
    table over [0, 1] with T(0) = 0 and T(1) = 1, so small amounts act finely and full
    amounts reach full depth. One instance per process, through
    juce::SharedResourcePointer<Scurve>; the tables are read-only after construction.

    It also holds the one rule by which every engine reads a modulated parameter:
    value + clamp(sum over both slots of shaped amount * source sample, +-0.9999999).
*/
class Scurve
{
public:
    Scurve();

    /** Curve 0, 3x^2.3 - 2x^3.3: every modulated parameter. */
    [[nodiscard]] float calcModDep (float amount) const noexcept   { return mapSigned (curve0, amount); }
    /** Curve 1, x^3: rate modulation of the rate-driven sources. */
    [[nodiscard]] float calcModDep2 (float amount) const noexcept  { return mapSigned (curve1, amount); }
    /** Curve 2, x^4. */
    [[nodiscard]] float calcModDep3 (float amount) const noexcept  { return mapSigned (curve2, amount); }
    /** Curve 3, 3x^1.6 - 2x^2.4. */
    [[nodiscard]] float calcModDep4 (float amount) const noexcept  { return mapSigned (curve3, amount); }
    /** Curve 4, 3x^3.2 - 2x^4.8. */
    [[nodiscard]] float calcModDep5 (float amount) const noexcept  { return mapSigned (curve4, amount); }
    /** Curve 5, (256^x - 1) / 255. */
    [[nodiscard]] float calcModDep6 (float amount) const noexcept  { return mapSigned (curve5, amount); }
    /** Curve 6, curve 0 in double precision. */
    [[nodiscard]] double calcModDep (double amount) const noexcept { return mapSigned (curve6, amount); }

    /** Types 0..4 select curves 0..4; any other type passes the amount through. */
    [[nodiscard]] float calcModDepSwitch (float amount, int type) const noexcept;

    /** Sample of the modulation block that filter-side readers use: min(n - 1, 128). */
    [[nodiscard]] static int filterReadIndex (int numSamples) noexcept   { return std::clamp (numSamples - 1, 0, 128); }
    /** Sample of the modulation block that modulation engines use: min(n - 1, 35). */
    [[nodiscard]] static int modEngineReadIndex (int numSamples) noexcept { return std::clamp (numSamples - 1, 0, 35); }

    /** Largest magnitude of a modulation sum (the float nearest 0.9999999). */
    static constexpr float maxModSum = 0.9999999f;

    /** The modulation sum of a parameter record (fields value, amount1, source1, amount2,
        source2, modulated), shaped by curve 0 and read at sampleIndex of modSigBlock.
        Sources are channel + 1; 0 or a source beyond the block's channels adds nothing. */
    template <typename Record>
    [[nodiscard]] float getModSum (const Record& record, const juce::dsp::AudioBlock<const float>& modSigBlock,
                                   int sampleIndex) const noexcept
    {
        return sumSlots (record, modSigBlock, sampleIndex, [this] (float a) { return calcModDep (a); });
    }

    /** As getModSum, with the amounts shaped by curve 1 (rate modulation). */
    template <typename Record>
    [[nodiscard]] float getRateModSum (const Record& record, const juce::dsp::AudioBlock<const float>& modSigBlock,
                                       int sampleIndex) const noexcept
    {
        return sumSlots (record, modSigBlock, sampleIndex, [this] (float a) { return calcModDep2 (a); });
    }

    /** value + getModSum; the caller limits the result to the parameter's own range. */
    template <typename Record>
    [[nodiscard]] float getModulatedValue (const Record& record, const juce::dsp::AudioBlock<const float>& modSigBlock,
                                           int sampleIndex) const noexcept
    {
        return record.value + getModSum (record, modSigBlock, sampleIndex);
    }

private:
    template <typename T>
    static T mapSigned (const juce::dsp::LookupTableTransform<T>& curve, T amount) noexcept
    {
        if (amount > T (0))
            return curve.processSample (std::min (amount, T (1)));
        if (amount < T (0))
            return -curve.processSample (std::min (-amount, T (1)));
        return amount; // 0 stays exactly 0, NaN passes through
    }

    template <typename Record, typename Shape>
    static float sumSlots (const Record& record, const juce::dsp::AudioBlock<const float>& modSigBlock,
                           int sampleIndex, Shape shape) noexcept
    {
        if (! record.modulated)
            return 0.0f;

        const auto slot = [&] (int source, float amount) {
            if (source < 1 || source > (int) modSigBlock.getNumChannels())
                return 0.0f;
            const auto depth = shape (amount);
            return depth != 0.0f ? depth * modSigBlock.getSample (source - 1, sampleIndex) : 0.0f;
        };
        const auto sum = slot (record.source1, record.amount1) + slot (record.source2, record.amount2);
        return std::clamp (sum, -maxModSum, maxModSum);
    }

    juce::dsp::LookupTableTransform<float> curve0, curve1, curve2, curve3, curve4, curve5;
    juce::dsp::LookupTableTransform<double> curve6;
};
