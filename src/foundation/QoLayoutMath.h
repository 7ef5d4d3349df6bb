#pragma once

#include <algorithm>

// A size laid out as a fraction of another: the product in single precision, truncated,
// as the panels' layouts are given.
inline int truncMul (int v, float f)
{
    return (int) ((float) v * f);
}

// The same, never more than the size itself (a fraction above 1 keeps the whole).
inline int truncPart (int v, float f)
{
    return truncMul (v, f) < v ? truncMul (v, f) : v;
}

// A gap cut from a size: its fraction, at least 1 and at most 8 pixels, never more than
// the size itself.
inline int truncGap (int v, float f)
{
    return std::min (v, std::clamp (truncMul (v, f), 1, 8));
}
