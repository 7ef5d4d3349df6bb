/*
 * Builds and reads the swing warp. setSwingDepth turns a depth into a swing point, and
 * updateSwingTable compares that point with the one the table was built for. On a change,
 * makeNewSwingTable samples calcSwingPosSample at numPoints evenly spaced positions into
 * warpValues and loads them into the lookup table.
 */
#include "dsp/QoSwinger.h"

#include <cmath>

namespace qo::qodsp
{
template <typename T>
QoSwinger<T>::QoSwinger()
{
    // builtSwingPoint starts at 0 and swingPoint at 1, so the first updateSwingTable always builds
    // the table.
    table.initialise (numPoints);
    warpValues.insertMultiple (0, T (0), numPoints);
}

template <typename T>
void QoSwinger<T>::setSwingDepth (T depth, juce::Range<T> range) noexcept
{
    swingPoint = depth == T (0.5) ? T (1) : range.getStart() + depth * range.getLength();
}

template <typename T>
void QoSwinger<T>::setSwingDepth (T depth) noexcept
{
    // Depth 0 gives 0.3 and depth 1 gives 1.8. Depth 0.5 would give 1.05 by the formula, so it is
    // pinned to exactly 1.
    swingPoint = depth == T (0.5) ? T (1) : T (0.3) + T (1.5) * depth;
}

template <typename T>
void QoSwinger<T>::setSwingDepthAndUpdateTable (T depth)
{
    setSwingDepth (depth);
    updateSwingTable();
}

template <typename T>
void QoSwinger<T>::updateSwingTable()
{
    // ordered comparisons: a NaN swing point leaves the table as it is
    if (swingPoint < builtSwingPoint || swingPoint > builtSwingPoint)
    {
        builtSwingPoint = swingPoint;
        makeNewSwingTable();
    }
}

template <typename T>
void QoSwinger<T>::makeNewSwingTable()
{
    // With 512 points the step is 1/511, so the last position is exactly 1.
    const auto step = T (1) / T (numPoints - 1);
    for (int j = 0; j < numPoints; ++j)
    {
        const auto value = calcSwingPosSample (T (j) * step);
        if (j < warpValues.size())
            warpValues.set (j, value);
        else
            warpValues.add (value);
    }
    table.setTableFromArray (warpValues);
}

template <typename T>
T QoSwinger<T>::calcSwingPosSample (T position) const noexcept
{
    const auto pairs = T (numSteps / 2);
    const auto y = pairs * position;
    const auto f = y - std::trunc (y); // fmod (y, 1), exactly, without the division loop
    const auto pairBase = T (2) * (y - f); // first step of the current pair
    const auto u = T (2) * f;              // position inside the pair, in steps

    // With swing point 1.2 and position 0.03125: y is 0.25, u is 0.5 and pairBase is 0. The warp
    // is 0.5 * 1 / 1.2 = 0.41667, giving 0.41667 / 16 = 0.02604. At u equal to the swing point the
    // second branch gives pairMid, so the two pieces meet.
    const auto warped = swingPoint > u
        ? pairStart + (u - pairStart) * (pairMid - pairStart) / (swingPoint - pairStart)
        : pairMid + (u - swingPoint) * (pairEnd - pairMid) / (pairEnd - swingPoint);
    return (pairBase + warped) / T (numSteps);
}

template class QoSwinger<float>;
template class QoSwinger<double>;
} // namespace qo::qodsp
