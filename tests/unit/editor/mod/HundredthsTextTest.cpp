/*
 * Checks that hundredthsText shows a fraction as whole hundredths, rounded down, with a percent
 * sign only when asked.
 */
#include "panels/mod/HundredthsText.h"

#include <gtest/gtest.h>

TEST (HundredthsText, roundsDownAndMarksPercent)
{
    // Rounding goes toward minus infinity, not toward zero: -0.004 becomes floor(-0.4) = -1, and
    // -0.365 becomes floor(-36.5) = -37.
    const std::tuple<double, bool, const char*> cases[] = {
        { 1.0, false, "100" }, { 0.0, false, "0" },    { 0.999, false, "99" },   { 1.0, true, "100%" },
        { -1.0, true, "-100%" }, { 0.004, true, "0%" }, { -0.004, true, "-1%" }, { -0.365, true, "-37%" },
        { -0.5, true, "-50%" },
    };
    for (const auto& [v, percent, text] : cases)
        EXPECT_EQ (hundredthsText (v, percent), text) << v;
}
