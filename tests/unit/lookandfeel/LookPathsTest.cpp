#include "foundation/lookandfeel/KnobPathHelper.h"
#include "foundation/lookandfeel/LfoWavePath.h"
#include "foundation/lookandfeel/QoIconPaths.h"
#include "foundation/lookandfeel/QoStepShapePaths.h"
#include <gtest/gtest.h>

namespace
{
void expectBounds (const juce::Path& p, juce::Rectangle<float> expected, const juce::String& what, float tolerance = 0.01f)
{
    const auto b = p.getBounds();
    EXPECT_NEAR (b.getX(), expected.getX(), tolerance) << what;
    EXPECT_NEAR (b.getY(), expected.getY(), tolerance) << what;
    EXPECT_NEAR (b.getRight(), expected.getRight(), tolerance) << what;
    EXPECT_NEAR (b.getBottom(), expected.getBottom(), tolerance) << what;
}

// The topmost point of the curve itself, not of its control points.
float curveTop (const juce::Path& p)
{
    float top = std::numeric_limits<float>::max();
    juce::PathFlatteningIterator it (p, {}, 0.01f);
    while (it.next())
        top = juce::jmin (top, it.y1, it.y2);
    return top;
}

int countSubPaths (const juce::Path& p)
{
    int n = 0;
    juce::Path::Iterator it (p);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++n;
    return n;
}
} // namespace

TEST (LfoWavePath, waveIconsSpanTheirDesignBox)
{
    juce::SharedResourcePointer<LfoWavePath> waves;
    struct Case
    {
        int index;
        juce::Rectangle<float> bounds;
    };
    const Case cases[] = {
        { 0, { -11, 0, 122, 93 } },  // half-sine hump wider than the box
        { 1, { 0, 20, 100, 73 } },   // triangle
        { 2, { 0, 20, 100, 73 } },   // rising ramp
        { 5, { 10, 25, 80, 60 } },   // square step inset from both sides
        { 7, { 0, 20, 100, 73 } },   // four treads
    };
    for (const auto& c : cases)
        expectBounds (waves->getWavePath (c.index), c.bounds, "wave " + juce::String (c.index));

    // The hump is symmetric about x = 50 and peaks on the top edge.
    const auto hump = waves->getWavePath (0);
    juce::Path::Iterator it (hump);
    float peakX = 0, peakY = 1000;
    while (it.next())
        if (it.y1 < peakY)
        {
            peakY = it.y1;
            peakX = it.x1;
        }
    EXPECT_NEAR (peakX, 50.0f, 0.01f);
    EXPECT_NEAR (peakY, 0.0f, 0.01f);

    EXPECT_TRUE (waves->getWavePath (8).isEmpty());
    EXPECT_TRUE (waves->getWavePath (-1).isEmpty());
    EXPECT_TRUE (waves->getSLfoWavePath (13).isEmpty());
}

TEST (LfoWavePath, sliderWaveIconsIncludeTheFlippedShapes)
{
    LfoWavePath waves;
    expectBounds (waves.getSLfoWavePath (1), { -11, 0, 122, 93 }, "sine trough");
    expectBounds (waves.getSLfoWavePath (3), { 0, 16.5f, 100, 73 }, "flipped triangle");
    expectBounds (waves.getSLfoWavePath (7), { 0, 20, 99, 72.998f }, "falling S-curve");
    expectBounds (waves.getSLfoWavePath (12), { 35, 49.5f, 30, 1 }, "bias line");
}

TEST (LfoWavePath, valueFilledSliderShapesReachTheLevelOfTheirValue)
{
    LfoWavePath waves;
    juce::Rectangle<float> box (0, 0, 40, 20);

    const auto empty = waves.getPathForWaveSlider (12, 0.0f, box);
    EXPECT_FLOAT_EQ (empty.getBounds().getHeight(), 0.0f);
    EXPECT_FLOAT_EQ (empty.getBounds().getY(), 20.0f);
    expectBounds (waves.getPathForWaveSlider (12, 1.0f, box), { -1, 0, 42, 20 }, "full bias");

    // The hump's control point lies on the top edge, so the curve tops out at half height.
    const auto hump = waves.getPathForWaveSlider (0, 0.5f, box);
    EXPECT_NEAR (curveTop (hump), 10.0f, 0.05f);
    EXPECT_FLOAT_EQ (hump.getBounds().getY(), 0.0f); // its control point sits on the top edge
    EXPECT_TRUE (waves.getPathForWaveSlider (13, 0.5f, box).isEmpty());
}

TEST (KnobPathHelper, framesAndCentreMarkHaveTheirBounds)
{
    juce::SharedResourcePointer<KnobPathHelper> helper;
    expectBounds (helper->framePath, { -0.5f, -0.5f, 101, 101 }, "frame");
    expectBounds (helper->modFramePath, { 0, 0, 100, 100 }, "mod frame");
    expectBounds (helper->sliderFramePath, { 0, 0, 100, 100 }, "slider frame");
    expectBounds (helper->centreMarkPath, { 0, 0, 120, 100 }, "centre mark");

    // The frame is a filled outline: its centre is empty, its corners are not.
    EXPECT_FALSE (helper->framePath.contains (50, 50));
    EXPECT_TRUE (helper->framePath.contains (0.2f, 5));
    EXPECT_FALSE (helper->framePath.contains (0.2f, 50));
}

TEST (IconPaths, everyIconFillsItsBoxAndKnownOutlinesKeepTheirSubPaths)
{
    juce::SharedResourcePointer<QoIconPaths> icons;
    for (int i = 0; i < static_cast<int> (QoIcon::numIcons); ++i)
    {
        const auto icon = static_cast<QoIcon> (i);
        EXPECT_FALSE (icons->get (icon).isEmpty()) << i;
        expectBounds (icons->get (icon), QoIconPaths::designBox (icon), "icon " + juce::String (i), 0.05f);
    }

    struct Case
    {
        QoIcon icon;
        int subPaths;
    };
    const Case cases[] = {
        { QoIcon::onoff, 2 },     { QoIcon::menu, 3 },  { QoIcon::circleArrow, 3 }, { QoIcon::lock, 4 },   { QoIcon::pause, 4 },
        { QoIcon::reverse, 3 },   { QoIcon::repeat, 2 }, { QoIcon::dice, 6 },       { QoIcon::trash, 2 },  { QoIcon::menuSmall, 3 },
        { QoIcon::phi, 2 },       { QoIcon::exp, 2 },   { QoIcon::sat, 3 },         { QoIcon::sidechain, 2 }, { QoIcon::sidechainOn, 2 },
        { QoIcon::extIn, 4 },     { QoIcon::openNew, 2 }, { QoIcon::cross, 3 },     { QoIcon::inv, 2 },    { QoIcon::pingPong, 5 },
        { QoIcon::duck, 3 },      { QoIcon::category, 1 }, { QoIcon::close, 1 },    { QoIcon::add, 1 },    { QoIcon::connect, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (countSubPaths (icons->get (c.icon)), c.subPaths) << static_cast<int> (c.icon);
}

TEST (IconPaths, panelChevronsSwapTheirAxesAndTheModTargetPlusIsAHole)
{
    juce::SharedResourcePointer<QoIconPaths> icons;
    const auto hide = icons->get (QoIcon::panelHide).getBounds();
    const auto show = icons->get (QoIcon::panelShow).getBounds();
    EXPECT_FLOAT_EQ (hide.getWidth(), show.getHeight());
    EXPECT_FLOAT_EQ (hide.getHeight(), show.getWidth());

    const auto& target = icons->get (QoIcon::modTarget);
    EXPECT_FALSE (target.contains (600, 600));
    EXPECT_TRUE (target.contains (300, 300));
    EXPECT_FALSE (icons->get (QoIcon::info).contains (482, 240)); // the dot of the i is cut out of the disc
}

TEST (StepShapes, sevenNamedShapesAndStoredIndicesStayInRange)
{
    QoStepShapePaths shapes;
    expectBounds (shapes.paths[0], { 0, 48.5f, 100, 3 }, "flat");
    for (int i = 0; i < QoStepShapePaths::numShapes; ++i)
        EXPECT_EQ (shapes.forName (QoStepShapePaths::names[i]), &shapes.paths[static_cast<size_t> (i)]);
    EXPECT_EQ (shapes.forName ("Flat"), nullptr);

    EXPECT_EQ (QoStepShapePaths::clampIndex (9), 6);
    EXPECT_EQ (QoStepShapePaths::clampIndex (-3), 0);
    EXPECT_FLOAT_EQ (stepShapeStrokeWidth (10.0f), 1.0f);
    EXPECT_FLOAT_EQ (stepShapeStrokeWidth (200.0f), 10.0f);
}
