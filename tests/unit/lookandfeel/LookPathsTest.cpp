/*
 * Checks the geometry that the look-and-feel path providers hand out: bounds of the LFO wave icons
 * and value-filled slider shapes, knob frames, every icon and the step-shape outlines, and exact
 * element lists for icons built from given coordinates. Helpers in anonymous namespaces do the
 * measuring. expectBounds compares a path's bounds edge by edge. curveTop flattens curves to find
 * the top of the drawn line. countSubPaths counts separate outlines. describe, with coordinate,
 * turns a path into compact text that tests compare against a literal. Providers come from a
 * SharedResourcePointer or are built locally, and no test depends on another running first.
 */
#include "foundation/lookandfeel/KnobPathHelper.h"
#include "foundation/lookandfeel/LfoWavePath.h"
#include "foundation/lookandfeel/QoIconPaths.h"
#include "foundation/lookandfeel/QoStepShapePaths.h"
#include <gtest/gtest.h>

namespace
{
// Compares the four edges one by one rather than the Rectangle as a whole, so each mismatch is
// reported on its own with its label; the tolerance absorbs float rounding, and for expected {0,
// 20, 100, 73} the right edge is 100 and the bottom 93.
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
    // Starts at the float maximum so the first segment always lowers it; an empty path returns
    // that maximum unchanged.
    float top = std::numeric_limits<float>::max();
    // Flattening at a 0.01 tolerance replaces each curve by short segments lying on it, so control
    // points that stick out beyond the curve, which getBounds counts, play no part.
    juce::PathFlatteningIterator it (p, {}, 0.01f);
    while (it.next())
        top = juce::jmin (top, it.y1, it.y2);
    return top;
}

// Only startNewSubPath elements are counted, so closePath elements and the segments within an
// outline leave the count alone.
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
    // Bounds are in the 100-unit design space; index 0 reaching from x = -11 to 111 and down to y
    // = 93 shows its control points lying outside the box, because getBounds includes control
    // points.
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
    // Walks raw elements, so for a curve x1/y1 is its first control point, not a point on the
    // curve; the smallest y seen marks the peak.
    juce::Path::Iterator it (hump);
    // peakY starts at 1000, larger than any y in the design box, so the first element always
    // replaces it.
    float peakX = 0, peakY = 1000;
    while (it.next())
        if (it.y1 < peakY)
        {
            peakY = it.y1;
            peakX = it.x1;
        }
    EXPECT_NEAR (peakX, 50.0f, 0.01f);
    EXPECT_NEAR (peakY, 0.0f, 0.01f);

    // Indices out of range give an empty path instead of failing: 8 and -1 for getWavePath, 13 for
    // getSLfoWavePath.
    EXPECT_TRUE (waves->getWavePath (8).isEmpty());
    EXPECT_TRUE (waves->getWavePath (-1).isEmpty());
    EXPECT_TRUE (waves->getSLfoWavePath (13).isEmpty());
}

TEST (LfoWavePath, sliderWaveIconsIncludeTheFlippedShapes)
{
    // Built directly rather than shared; slider index 1 has the same bounds as wave index 0, from
    // -11 to 111 wide and 0 to 93 high.
    LfoWavePath waves;
    expectBounds (waves.getSLfoWavePath (1), { -11, 0, 122, 93 }, "sine trough");
    expectBounds (waves.getSLfoWavePath (3), { 0, 16.5f, 100, 73 }, "flipped triangle");
    expectBounds (waves.getSLfoWavePath (7), { 0, 20, 99, 72.998f }, "falling S-curve");
    expectBounds (waves.getSLfoWavePath (12), { 35, 49.5f, 30, 1 }, "bias line");
}

TEST (LfoWavePath, valueFilledSliderShapesReachTheLevelOfTheirValue)
{
    LfoWavePath waves;
    // A 40 by 20 box; the value sets a level measured up from the bottom edge, so value 0 flattens
    // the shape onto y = 20 with zero height.
    juce::Rectangle<float> box (0, 0, 40, 20);

    const auto empty = waves.getPathForWaveSlider (12, 0.0f, box);
    EXPECT_FLOAT_EQ (empty.getBounds().getHeight(), 0.0f);
    EXPECT_FLOAT_EQ (empty.getBounds().getY(), 20.0f);
    // At value 1 the bias shape spans the full 20 height and overhangs each side by one unit, from
    // x = -1 to 41.
    expectBounds (waves.getPathForWaveSlider (12, 1.0f, box), { -1, 0, 42, 20 }, "full bias");

    // The hump's control point lies on the top edge, so the curve tops out at half height.
    const auto hump = waves.getPathForWaveSlider (0, 0.5f, box);
    // Value 0.5 puts the level at 20 - 0.5 * 20 = 10; the 0.05 tolerance allows for the error of
    // flattening the curve.
    EXPECT_NEAR (curveTop (hump), 10.0f, 0.05f);
    EXPECT_FLOAT_EQ (hump.getBounds().getY(), 0.0f); // its control point sits on the top edge
    // Index 13 is past the slider shapes, so the result is an empty path rather than a fallback
    // shape.
    EXPECT_TRUE (waves.getPathForWaveSlider (13, 0.5f, box).isEmpty());
}

TEST (KnobPathHelper, framesAndCentreMarkHaveTheirBounds)
{
    juce::SharedResourcePointer<KnobPathHelper> helper;
    // The frame runs from -0.5 to 100.5, half a unit past the 100-unit box on each side; the mod
    // and slider frames sit exactly on it, and the centre mark is 120 wide.
    expectBounds (helper->framePath, { -0.5f, -0.5f, 101, 101 }, "frame");
    expectBounds (helper->modFramePath, { 0, 0, 100, 100 }, "mod frame");
    expectBounds (helper->sliderFramePath, { 0, 0, 100, 100 }, "slider frame");
    expectBounds (helper->centreMarkPath, { 0, 0, 120, 100 }, "centre mark");

    // The frame is a filled outline: its centre is empty, its corners are not.
    EXPECT_FALSE (helper->framePath.contains (50, 50));
    // Both points lie just inside the left edge: near the top corner (y = 5) the outline is
    // filled, but halfway down (y = 50) it is not.
    EXPECT_TRUE (helper->framePath.contains (0.2f, 5));
    EXPECT_FALSE (helper->framePath.contains (0.2f, 50));
}

TEST (IconPaths, everyIconFillsItsBoxAndKnownOutlinesKeepTheirSubPaths)
{
    juce::SharedResourcePointer<QoIconPaths> icons;
    // Walks every enumerator below numIcons, so an added icon must be non-empty and fit the box
    // designBox gives it to within 0.05.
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
    // Pins each icon's number of separate outlines, so merging or splitting a shape fails here
    // even when its bounds stay the same.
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

namespace
{
// Rounds to two decimals, then strips trailing zeros and a bare point: 16.590 becomes 16.59, and
// 10.00 becomes 10. (with the point kept) and then 10, never 1.
juce::String coordinate (float v)
{
    auto text = juce::String (std::round (v * 100.0f) / 100.0f, 2);
    return text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

// Every element of a path as "M x,y", "L x,y", "Q cx,cy x,y", "C ..." or "Z".
juce::String describe (const juce::Path& p)
{
    juce::StringArray parts;
    const auto point = [] (float x, float y) { return coordinate (x) + "," + coordinate (y); };
    for (juce::Path::Iterator it (p); it.next();)
    {
        using E = juce::Path::Iterator::PathElementType;
        switch (it.elementType)
        {
            case E::startNewSubPath: parts.add ("M" + point (it.x1, it.y1)); break;
            case E::lineTo: parts.add ("L" + point (it.x1, it.y1)); break;
            case E::quadraticTo: parts.add ("Q" + point (it.x1, it.y1) + " " + point (it.x2, it.y2)); break;
            // A cubic element carries two control points and its end point in x1..x3, y1..y3.
            case E::cubicTo: parts.add ("C" + point (it.x1, it.y1) + " " + point (it.x2, it.y2) + " " + point (it.x3, it.y3)); break;
            case E::closePath: parts.add ("Z"); break;
        }
    }
    return parts.joinIntoString (" ");
}
} // namespace

TEST (IconPaths, iconsWithGivenGeometryHaveExactlyTheirVertices)
{
    juce::SharedResourcePointer<QoIconPaths> icons;
    struct Case
    {
        QoIcon icon;
        const char* name;
        const char* elements;
    };
    // Each string is the full element sequence, so an added, dropped or reordered vertex fails;
    // coordinates match after rounding to 0.01.
    const Case cases[] = {
        { QoIcon::category, "svgCategory", "M7,10 L12,15 L17,10 Z" },
        { QoIcon::menuArrow, "svgMenuArrow", "M16.59,8.59 L12,13.17 L7.41,8.59 L6,10 L12,16 L18,10 Z" },
        { QoIcon::leftArrow, "svgLeftArrow", "M17.51,3.87 L15.73,2.1 L5.84,12 L15.74,21.9 L17.51,20.13 L9.38,12 Z" },
        { QoIcon::rightArrow, "svgRightArrow", "M6.23,20.23 L8,22 L18,12 L8,2 L6.23,3.77 L14.46,12 Z" },
        { QoIcon::add, "svgAdd", "M3,0 L3,3 L0,3 L0,5 L3,5 L3,8 L5,8 L5,5 L8,5 L8,3 L5,3 L5,0 Z" },
        { QoIcon::close, "svgClose", "M19,6.41 L17.59,5 L12,10.59 L6.41,5 L5,6.41 L10.59,12 L5,17.59 L6.41,19 L12,13.41 L17.59,19 L19,17.59 L13.41,12 Z" },
        { QoIcon::trash, "svgTrash", "M6,21 L18,21 L18,7 L6,7 Z M19,4 L15.5,4 L14.5,3 L9.5,3 L8.5,4 L5,4 L5,6 L19,6 Z" },
        { QoIcon::connect, "svgConnect", "M11,9 L12.42,10.42 L8.83,14 L18,14 L18,4 L20,4 L20,16 L8.83,16 L12.42,19.58 L11,21 L5,15 Z" },
        { QoIcon::cross, "svgCross",
          "M10.59,9.17 L5.41,4 L4,5.41 L9.17,10.58 Z "
          "M14.5,4 L16.54,6.04 L4,18.59 L5.41,20 L17.96,7.46 L20,9.5 L20,4 Z "
          "M14.83,13.41 L13.42,14.82 L16.55,17.95 L14.5,20 L20,20 L20,14.5 L17.96,16.54 Z" },
        { QoIcon::panelHide, "panelHideSvgData",
          "M576,512 Q576,538 557,557 L109,1005 Q90,1024 64,1024 Q38,1024 19,1005 Q0,986 0,960 L0,64 "
          "Q0,38 19,19 Q38,0 64,0 Q90,0 109,19 L557,467 Q576,486 576,512 Z" },
        { QoIcon::panelShow, "panelShowSvgData",
          "M1024,64 Q1024,90 1005,109 L557,557 Q538,576 512,576 Q486,576 467,557 L19,109 Q0,90 0,64 "
          "Q0,38 19,19 Q38,0 64,0 L960,0 Q986,0 1005,19 Q1024,38 1024,64 Z" },
        { QoIcon::up, "svgUp", "M7,14 L12,9 L17,14 Z" },
        { QoIcon::down, "svgDown", "M7,10 L12,15 L17,10 Z" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (describe (icons->get (c.icon)), c.elements) << c.name;
        // The nonzero winding rule is required as well, which decides whether overlapping
        // sub-paths fill or leave holes.
        EXPECT_TRUE (icons->get (c.icon).isUsingNonZeroWinding()) << c.name;
    }
}

TEST (IconPaths, panelChevronsSwapTheirAxesAndTheModTargetPlusIsAHole)
{
    juce::SharedResourcePointer<QoIconPaths> icons;
    const auto hide = icons->get (QoIcon::panelHide).getBounds();
    const auto show = icons->get (QoIcon::panelShow).getBounds();
    // The chevrons' sizes cross over, as the coordinates above show: hide spans 576 by 1024 and
    // show spans 1024 by 576.
    EXPECT_FLOAT_EQ (hide.getWidth(), show.getHeight());
    EXPECT_FLOAT_EQ (hide.getHeight(), show.getWidth());

    const auto& target = icons->get (QoIcon::modTarget);
    // In design coordinates, 600,600 falls inside the cut-out plus and must be empty, while
    // 300,300 lies in the filled part.
    EXPECT_FALSE (target.contains (600, 600));
    EXPECT_TRUE (target.contains (300, 300));
    EXPECT_FALSE (icons->get (QoIcon::info).contains (482, 240)); // the dot of the i is cut out of the disc
}

TEST (StepShapes, sevenNamedShapesAndStoredIndicesStayInRange)
{
    // paths and names are parallel arrays indexed 0 to numShapes - 1; shape 0 is a band 3 high
    // centred on y = 50 across the full width.
    QoStepShapePaths shapes;
    expectBounds (shapes.paths[0], { 0, 48.5f, 100, 3 }, "flat");
    for (int i = 0; i < QoStepShapePaths::numShapes; ++i)
        EXPECT_EQ (shapes.forName (QoStepShapePaths::names[i]), &shapes.paths[static_cast<size_t> (i)]);
    // A name not in names, here "Flat", yields nullptr rather than a default shape.
    EXPECT_EQ (shapes.forName ("Flat"), nullptr);

    // Indices outside 0..6 are pinned to the nearer end: 9 gives 6 and -3 gives 0.
    EXPECT_EQ (QoStepShapePaths::clampIndex (9), 6);
    EXPECT_EQ (QoStepShapePaths::clampIndex (-3), 0);
    // In both cases the stroke is a tenth of the size: 10 gives 1 and 200 gives 10.
    EXPECT_FLOAT_EQ (stepShapeStrokeWidth (10.0f), 1.0f);
    EXPECT_FLOAT_EQ (stepShapeStrokeWidth (200.0f), 10.0f);
}
