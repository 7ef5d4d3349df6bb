#pragma once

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
