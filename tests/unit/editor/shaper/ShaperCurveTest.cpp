/*
 * Tests three parts of the shaper's curve model. ShaperCurveTree maps a point list to and from a
 * value tree's x, y and curve properties, under either a name head or short names.
 * ShaperCurveRandomiser makes curves of a given kind, and ShaperCurveTracer turns pixel nodes into
 * a juce::Path. Points are (x, y, curve) tuples, and the tests check the rules a playable list
 * keeps: the first x is 0, x never decreases, x and y lie in 0..1 and curve lies in -1..1.
 */
#include "panels/mod/shaper/ShaperCurveRandomiser.h"
#include "panels/mod/shaper/ShaperCurveTracer.h"
#include "panels/mod/shaper/ShaperCurveTree.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
// Builds a tree of the curve tree's type from properties given in order, so tests can feed partial
// or odd property sets.
juce::ValueTree treeWith (const std::vector<std::pair<juce::String, juce::var>>& properties)
{
    juce::ValueTree tree (ShaperCurveTree::type);
    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);
    return tree;
}

// Counts only lineTo elements. The opening startNewSubPath is not counted, so a path through n
// points gives n minus 1.
int countLines (const juce::Path& path)
{
    int lines = 0;
    for (juce::Path::Iterator it (path); it.next();)
        lines += it.elementType == juce::Path::Iterator::lineTo ? 1 : 0;
    return lines;
}
} // namespace

TEST (ShaperCurveTree, readsTheStoredFormAsAPlayableList)
{
    const ShaperCurveTree form ("M_F2_");
    const struct
    {
        const char* name;
        juce::ValueTree tree;
        ShaperPointList expected;
    } cases[] {
        { "five properties stand for the default list",
          treeWith ({ { "M_F2_s_x1", 0.0 }, { "M_F2_s_y1", 0.3 }, { "M_F2_s_c1", 0.0 }, { "M_F2_s_x2", 0.7 }, { "M_F2_s_y2", 0.2 } }),
          ShaperData::defaultPoints() },
        { "a seventh property is ignored, missing values take their defaults",
          treeWith ({ { "M_F2_s_x1", 0.0 },
                      { "M_F2_s_y1", 0.3 },
                      { "M_F2_s_c1", 0.5 },
                      { "M_F2_s_y2", 0.2 },
                      { "M_F2_s_c2", -0.5 },
                      { "M_F2_s_q9", 1.0 },
                      { "M_F2_s_x3", 0.9 } }),
          { { 0.0f, 0.3f, 0.5f }, { 0.5f, 0.2f, -0.5f } } },
        { "text that is no number reads 0; values are clamped and x kept in order",
          treeWith ({ { "M_F2_s_x1", 0.4 },
                      { "M_F2_s_y1", "abc" },
                      { "M_F2_s_c1", 7.0 },
                      { "M_F2_s_x2", 0.9 },
                      { "M_F2_s_y2", 1.5 },
                      { "M_F2_s_c2", 0.0 },
                      { "M_F2_s_x3", 0.2 },
                      { "M_F2_s_y3", -1.0 },
                      { "M_F2_s_c3", -3.0 } }),
          { { 0.0f, 0.0f, 1.0f }, { 0.9f, 1.0f, 0.0f }, { 0.9f, 0.0f, -1.0f } } },
    };
    // In the second case seven properties give two points, so x3 is dropped and the missing x2
    // reads 0.5. In the third case x1 0.4 becomes 0 and "abc" becomes 0. c1 7 is clamped to 1, y2
    // 1.5 to 1 and c3 -3 to -1. x3 0.2 is raised to the previous x of 0.9.
    for (const auto& c : cases)
        EXPECT_EQ (form.read (c.tree), c.expected) << c.name;
}

TEST (ShaperCurveTree, writesSixPropertiesPerTwoPointsAndRoundTripsPresets)
{
    const ShaperCurveTree form ("M_F1_");
    auto tree = treeWith ({ { "stray", 1 } });
    const ShaperPointList curve { { 0.0f, 0.25f, 0.5f }, { 0.3f, 1.0f, -1.0f }, { 0.8f, 0.0f, 0.0f } };

    // Write replaces every property: "stray" goes and three points leave nine.
    form.write (tree, curve, nullptr);
    EXPECT_EQ (tree.getNumProperties(), 9);
    EXPECT_FALSE (tree.hasProperty ("stray"));
    // The stored double comes from the float, so it is compared with 0.3f widened, not with 0.3.
    EXPECT_DOUBLE_EQ ((double) tree["M_F1_s_x2"], (double) 0.3f);
    EXPECT_EQ (form.read (tree), curve);

    // A preset carries short names; "presetname" is not a point value.
    auto shortForm = ShaperCurveTree::toShortForm (curve);
    // Short names drop the head, so the third point's y is stored as "y3".
    EXPECT_TRUE (shortForm.hasProperty ("y3"));
    shortForm.setProperty ("presetname", "Ramp", nullptr);
    EXPECT_EQ (ShaperCurveTree::readShortForm (shortForm), curve);
}

// Each kind has a fixed seed and 300 rounds, so the sizes seen are repeatable. The set must equal
// the listed set exactly, so a missing size or an extra size both fail.
TEST (ShaperCurveRandomiser, everyKindWritesAPlayableCurveOfItsSize)
{
    using Kind = ShaperCurveRandomiser::Kind;
    const struct
    {
        Kind kind;
        std::set<size_t> sizes;
    } cases[] {
        { Kind::randomPoints, { 4, 8, 12, 16, 20, 24, 28, 32 } },
        { Kind::ramps, { 8, 16, 24, 32 } },
        { Kind::steps, { 6, 14, 22, 30, 38, 46, 54, 62 } },
    };
    for (const auto& c : cases)
    {
        std::set<size_t> seen;
        juce::Random random (42);
        for (int round = 0; round < 300; ++round)
        {
            const auto curve = ShaperCurveRandomiser::make (random, c.kind);
            seen.insert (curve.size());
            ASSERT_FALSE (curve.empty());
            EXPECT_EQ (std::get<0> (curve.front()), 0.0f);
            for (size_t i = 0; i < curve.size(); ++i)
            {
                const auto [x, y, k] = curve[i];
                EXPECT_TRUE (x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f && k >= -1.0f && k <= 1.0f) << "kind " << (int) c.kind << " point " << i;
                if (i > 0)
                {
                    EXPECT_GE (x, std::get<0> (curve[i - 1]));
                }
            }
            if (c.kind == Kind::steps) // ends on the level it started with, short of the cycle's end
            {
                EXPECT_EQ (std::get<1> (curve.back()), std::get<1> (curve.front()));
                // For steps the last x is 1 - 2/(n+2). Six points give 1 - 2/8 = 0.75, and 62
                // points give 1 - 2/64 = 0.96875.
                EXPECT_NEAR (std::get<0> (curve.back()), 1.0f - 2.0f / (float) (curve.size() + 2), 1e-5f);
            }
        }
        EXPECT_EQ (seen, c.sizes) << "kind " << (int) c.kind;
    }

    // A clock-seeded generator with the default kind still gives at least four points.
    juce::Random clockSeeded;
    EXPECT_GE (ShaperCurveRandomiser::make (clockSeeded).size(), 4u);
}

TEST (ShaperCurveTracer, samplesBentSegmentsWithinTheirLimits)
{
    // 256 px wide at one sample per pixel: a bent segment gets its width in samples,
    // at least 4 and at most the cap; straight, backwards and sub-pixel segments one line.
    const ShaperCurveTracer::Sampling sampling { 1.0f, 512, 1024, { 0.0f, 100.0f } };
    const auto lines = [&] (std::vector<ShaperCurveTracer::Node> nodes, float endX) { return countLines (ShaperCurveTracer::trace (nodes, endX, sampling)); };

    struct Case
    {
        const char* name;
        std::vector<ShaperCurveTracer::Node> nodes;
        float endX;
        int expected;
    };
    // A bent segment w pixels wide adds clamp(w, 4, cap) + 1 lines, and a straight one adds 1. For
    // example, width 128 gives 129, width 2 gives 4 + 1 = 5, and width 2000 gives 512 + 1. The
    // closing run from x 10 to 3000 gives 1024 + 1. A lone node has no closing segment.
    const Case cases[] {
        { "straight triangle", { { 0, 100, 0 }, { 128, 0, 0 } }, 256, 2 },
        { "bent first segment: 128 samples + end", { { 0, 100, 0.5f }, { 128, 0, 0 } }, 256, 129 + 1 },
        { "bent closing segment", { { 0, 100, 0 }, { 128, 0, -0.5f } }, 256, 1 + 129 },
        { "narrow segment gets the minimum", { { 0, 100, 0.5f }, { 2, 0, 0 } }, 256, 5 + 1 },
        { "sub-pixel segment is one line", { { 0, 100, 0.5f }, { 0.4f, 0, 0 } }, 256, 2 },
        { "backwards segment is one line", { { 50, 100, 0.5f }, { 20, 0, 0 } }, 256, 2 },
        { "segment cap", { { 0, 100, 0.5f }, { 2000, 0, 0 } }, 2100, 513 + 1 },
        { "closing cap", { { 0, 100, 0 }, { 10, 0, 0.5f } }, 3000, 1 + 1025 },
        { "one node draws nothing", { { 0, 100, 0.5f } }, 256, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lines (c.nodes, c.endX), c.expected) << c.name;

    // Sampled values stay inside the range even where the segment's ends do not.
    const auto path = ShaperCurveTracer::trace ({ { 0, 150, 1.0f }, { 100, -50, 0 } }, 200, sampling);
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::lineTo && it.x1 < 99.0f)
        {
            EXPECT_TRUE (it.y1 >= 0.0f && it.y1 <= 100.0f) << it.x1;
        }
    }
}
