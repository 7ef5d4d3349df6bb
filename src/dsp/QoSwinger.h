#pragma once

#include "dsp/QoLookupTable.h"

namespace qo::qodsp
{
/** Swing warp of a 16-step phase ramp: in every pair of steps the first step spans
    [0, swingPoint) of the pair's two step lengths and the second [swingPoint, 2), so a
    swing point above 1 lengthens the first step. The warp is precomputed in a
    512-point table, rebuilt only when the swing point changes.

    Per block: setSwingDepth, updateSwingTable, then processSample on the phases wanted. */
template <typename T>
class QoSwinger
{
public:
    QoSwinger();

    /** Swing point = start + depth * length of the range; depth exactly 0.5 is straight (1). */
    void setSwingDepth (T depth, juce::Range<T> range) noexcept;
    /** As above over the range 0.3..1.8. */
    void setSwingDepth (T depth) noexcept;
    void setSwingDepthAndUpdateTable (T depth);

    /** Rebuilds the table when the swing point differs from the one it was built for. */
    void updateSwingTable();
    void makeNewSwingTable();

    /** The exact warp of a position in [0, 1]. */
    [[nodiscard]] T calcSwingPosSample (T position) const noexcept;

    /** The interpolated warp of a phase clamped to [0, 1]. */
    [[nodiscard]] T processSample (T phase) const noexcept { return table.get (phase); }

    [[nodiscard]] T getSwingPoint() const noexcept { return swingPoint; }

private:
    // the reader of every block first, what a rebuild needs after it
    QoLookupTable<T> table;
    int numPoints = 512;
    int numSteps = 16;
    T swingPoint = T (1);
    T builtSwingPoint = T (0);
    T pairStart = T (0);
    T pairMid = T (1);
    T pairEnd = T (2);
    juce::Array<T> warpValues;
};

extern template class QoSwinger<float>;
extern template class QoSwinger<double>;
} // namespace qo::qodsp
