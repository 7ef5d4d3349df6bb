/*
 * Tests MyParam, a value with two modulation slots, each made of a source and a depth, fed by
 * property writes whose final character selects the field. modOn must follow the slots after every
 * write, so each case replays a sequence of writes on a fresh parameter built with the value 0.25.
 */
#include "data/MyParam.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
struct Write
{
    const char* id;
    float value;
};

struct ParamCase
{
    const char* name;
    std::vector<Write> writes;
    float value, depth1, depth2;
    int src1, src2;
    bool modOn;
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (MyParam, fieldDigitSelectsFieldAndKeepsModOnConsistent)
{
    // Final digit 0 sets the value, 1 and 3 set the sources, and 2 and 4 set the depths of slots
    // one and two; a letter counts as 0. modOn is true while some slot has both a non-zero source
    // and a non-zero depth. A source outside 0 to 56 or non-finite counts as none, and a
    // non-finite depth counts as 0.
    const std::vector<ParamCase> cases {
        { "value leaves an active slot active", { { "A1_a1", 3 }, { "A1_a2", 0.5f }, { "A1_a0", 0.7f } }, 0.7f, 0.5f, 0, 3, 0, true },
        { "source alone is idle", { { "x3", 3 } }, 0.25f, 0, 0, 0, 3, false },
        { "depth activates the slot", { { "x3", 3 }, { "x4", -0.25f } }, 0.25f, 0, -0.25f, 0, 3, true },
        { "source back to 0 idles it", { { "x3", 3 }, { "x4", -0.25f }, { "x3", 0 } }, 0.25f, 0, -0.25f, 0, 0, false },
        { "other slot keeps it on", { { "x1", 5 }, { "x2", 1 }, { "x3", 3 }, { "x4", 1 }, { "x3", 0 } }, 0.25f, 1, 1, 5, 0, true },
        { "source truncated toward zero", { { "x1", 2.7f }, { "x3", -0.5f } }, 0.25f, 0, 0, 2, 0, false },
        { "source beyond the channels is none", { { "x1", 57 }, { "x3", -3 }, { "x2", 1 }, { "x4", 1 } }, 0.25f, 1, 1, 0, 0, false },
        { "last valid source", { { "x1", 56 }, { "x2", 0.1f } }, 0.25f, 0.1f, 0, 56, 0, true },
        { "digits 5 to 9 change nothing", { { "x5", 9 }, { "x6", 9 }, { "x7", 9 }, { "x8", 9 }, { "x9", 9 } }, 0.25f, 0, 0, 0, 0, false },
        { "a letter reads as digit 0", { { "A1_a", 0.9f }, { "zz", 0.1f } }, 0.1f, 0, 0, 0, 0, false },
        { "empty ID sets the value", { { "", 0.6f } }, 0.6f, 0, 0, 0, 0, false },
        { "non-finite numbers become 0", { { "x0", notANumber }, { "x1", 4 }, { "x2", infinity } }, 0, 0, 0, 4, 0, false },
        { "non-finite depth counts as 0", { { "x1", 4 }, { "x2", 1 }, { "x2", notANumber } }, 0.25f, 0, 0, 4, 0, false },
        { "huge source saturates, then is out of range", { { "x1", 1e20f }, { "x2", 1 } }, 0.25f, 1, 0, 0, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MyParam<float> param { 0.25f };
        for (const auto& w : c.writes)
            param.handleParamVals (w.id, w.value);

        EXPECT_FLOAT_EQ (param.value, c.value);
        EXPECT_FLOAT_EQ (param.depth1, c.depth1);
        EXPECT_FLOAT_EQ (param.depth2, c.depth2);
        EXPECT_EQ (param.src1, c.src1);
        EXPECT_EQ (param.src2, c.src2);
        EXPECT_EQ (param.modOn, c.modOn);
    }
}

TEST (MyParam, copiesEveryField)
{
    MyParam<float> source { 0.4f };
    source.handleParamVals ("x1", 7);
    source.handleParamVals ("x2", -0.5f);

    MyParam<float> copy;
    // Assignment must carry modOn and the slot fields as well as the value.
    copy = source;

    EXPECT_FLOAT_EQ (copy.value, 0.4f);
    EXPECT_EQ (copy.src1, 7);
    EXPECT_FLOAT_EQ (copy.depth1, -0.5f);
    EXPECT_TRUE (copy.modOn);
}
