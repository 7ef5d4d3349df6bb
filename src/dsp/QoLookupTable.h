#pragma once

#include <juce_dsp/juce_dsp.h>

namespace qo::qodsp
{
/** Table of points read at a normalised position in [0, 1], point i standing at
    i / (numPoints - 1), with one guard point behind the last so an interpolated read
    at the last point stays inside the array. Linear interpolation can be switched off. */
template <typename T>
class QoLookupTable
{
public:
    QoLookupTable() { values.add (T (0)); }

    /** Resizes to numPoints (+ guard), keeping existing values, then refreshes the guard. */
    void initialise (int numPoints);
    /** Copies the last point into the guard. */
    void prepare() noexcept { values.set (values.size() - 1, values[values.size() - 2]); }

    void setTableValues (int index, T value) noexcept { values.getReference (index) = value; }
    /** Takes the points of source (as many as the last initialise) and makes the first
        one the guard, as for a periodic table. Reuses the storage when the size matches. */
    void setTableFromArray (const juce::Array<T>& source);

    void setInterp (bool shouldInterpolate) noexcept { interpolate = shouldInterpolate; }
    [[nodiscard]] bool getIterpState() const noexcept { return interpolate; }

    /** Position must lie in [0, 1]. */
    [[nodiscard]] T getUnchecked (T position) const noexcept
    {
        const auto x = position * indexScale;
        const auto i = (int) x;
        const auto* data = values.begin();
        if (! interpolate)
            return data[i];
        return data[i] + (x - T (i)) * (data[i + 1] - data[i]);
    }

    /** Position clamped to [0, 1]. */
    [[nodiscard]] T get (T position) const noexcept
    {
        return getUnchecked (position > T (0) ? std::min (position, T (1)) : T (0));
    }
    [[nodiscard]] T operator[] (T position) const noexcept { return getUnchecked (position); }

    /** Replaces channel 0's samples (positions in [0, 1]) by their table values. */
    void processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;
    /** As processBlock, with each position clamped to [0, 1] as get() does. */
    void processBlockClamped (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    [[nodiscard]] int getNumPoints() const noexcept { return values.size() - 1; }
    [[nodiscard]] bool isInitialised() const noexcept { return values.size() > 1; }
    [[nodiscard]] int getGuardIndex() const noexcept { return values.size() - 1; }
    [[nodiscard]] static int getRequiredBufferSize (int numPoints) noexcept { return numPoints + 1; }

private:
    template <bool clamped>
    void lookUpInPlace (T* samples, int numSamples) const noexcept;
    /** The interpolated float lookup of whole groups of four; returns the samples done. */
    template <bool clamped>
    int lookUpGroups (float* samples, int numSamples) const noexcept;

    bool interpolate = true;
    juce::Array<T> values;
    T indexScale = T (0);
};

extern template class QoLookupTable<float>;
extern template class QoLookupTable<double>;
} // namespace qo::qodsp
