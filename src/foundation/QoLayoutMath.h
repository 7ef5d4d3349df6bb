#pragma once

// A size laid out as a fraction of another: the product in single precision, truncated,
// as the panels' layouts are given.
inline int truncMul (int v, float f)
{
    return (int) ((float) v * f);
}
