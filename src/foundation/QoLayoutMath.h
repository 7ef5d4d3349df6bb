#pragma once

// A size laid out as a fraction of another: the product in single precision, truncated,
// as the panels' layouts are given.
inline int truncMul (int v, float f)
{
    return (int) ((float) v * f);
}

// The same, never above the size it is taken from.
inline int truncPart (int v, float f)
{
    const auto p = truncMul (v, f);
    return p < v ? p : v;
}
