/*
 * Checks the geometry and lookup helpers of the look-and-feel classes as plain functions, with
 * nothing painted. The helpers cover dial centres and radii, modulation segments and numbox bars.
 * They also cover menu item colours, text sizes, stroke widths, margins, plates, icon keys, slider
 * positions and tab widths.
 */
#include "foundation/lookandfeel/QoCLAF_ComboLooks.h"
#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TabbedComp.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"
#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Compares the four components separately within 0.01, so small float rounding in the helpers does
// not fail a match.
void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, const char* what)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f) << what;
}
} // namespace

TEST (KnobGeometry, dialCentresAndRadiiOfTheKnobLooks)
{
    struct Case
    {
        const char* what;
        QoKnobGeometry actual;
        float cx, cy, radius;
    };
    // The normal knob's radius is half the smaller side less 1: 100 gives 49 and 160 gives 79. In
    // every macro and 3BP case the radius is cy less 1.
    const Case cases[] = {
        { "normal 100x100", QoCLAF_NormKnob::geometry (100, 100), 50, 52, 49 },
        { "normal 200x160", QoCLAF_NormKnob::geometry (200, 160), 100, 80, 79 },
        { "macro 100x100", QoCLAF_MacroKnob::geometry (100, 100), 50, 47.5f, 46.5f },
        { "macro 30x15 (margin 1)", QoCLAF_MacroKnob::geometry (30, 15), 15, 7, 6 },
        { "3BP 100x100", QoCLAF_BpKnob::geometry (100, 100), 50, 45, 44 },
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.actual.cx, c.cx) << c.what;
        EXPECT_FLOAT_EQ (c.actual.cy, c.cy) << c.what;
        EXPECT_FLOAT_EQ (c.actual.radius, c.radius) << c.what;
    }

    EXPECT_FLOAT_EQ (QoCLAF_BpKnob::nameArea (100, 100).getY(), 76.0f);
    EXPECT_EQ (QoCLAF_BpKnob::valueArea (100, 100), juce::Rectangle<int> (17, 18, 65, 53));
    // The angle interpolates linearly: 1.25 pi + 0.75 x (2.75 pi - 1.25 pi) = 1.25 pi + 1.125 pi =
    // 2.375 pi.
    EXPECT_FLOAT_EQ (QoCLAF_KnobBase::valueAngle (0.75f, 1.25f * pi, 2.75f * pi), 2.375f * pi);
}

TEST (KnobGeometry, bipolarModulationSegmentHangsBelowTheCentreForNegativeAmounts)
{
    const juce::Point<float> centre (20, 20);
    // Across the three calls, setting the last flag puts the segment below the centre. Clearing it
    // at 0.75 puts the segment above. Clearing both flags at 0.5 gives an empty path.
    const auto down = QoCLAF_ModKnob::amountSegment (centre, 40, 0.25f, 1.05f * pi, 2.95f * pi, true, true).getBounds();
    EXPECT_NEAR (down.getCentreX(), 20.0f, 0.01f);
    EXPECT_GT (down.getY(), 20.0f);

    const auto up = QoCLAF_ModKnob::amountSegment (centre, 40, 0.75f, 1.05f * pi, 2.95f * pi, true, false).getBounds();
    EXPECT_LT (up.getBottom(), 20.0f);
    EXPECT_TRUE (QoCLAF_ModKnob::amountSegment (centre, 40, 0.5f, 1.05f * pi, 2.95f * pi, false, false).isEmpty());
}

TEST (NumboxBar, insetFollowsTheHeightAndBipolarBarsGrowFromTheCentre)
{
    struct Case
    {
        float height, top, barHeight;
    };
    // In every case the bar height is the height less twice the top inset: 10 - 3 = 7, 100 - 2 x
    // 7.43 = 85.14 and 200 - 2 x 8.5 = 183.
    const Case cases[] = { { 10, 1.5f, 7 }, { 100, 7.43f, 85.14f }, { 200, 8.5f, 183 } };
    for (const auto& c : cases)
    {
        const auto bar = QoCLAF_Numbox::barFor (1.0f, false, 100, c.height);
        EXPECT_NEAR (bar.body.getY(), c.top, 0.01f) << c.height;
        EXPECT_NEAR (bar.body.getHeight(), c.barHeight, 0.01f) << c.height;
    }

    const auto atMinimum = QoCLAF_Numbox::barFor (0.0f, false, 100, 20);
    EXPECT_FLOAT_EQ (atMinimum.body.getWidth(), 0.0f);
    EXPECT_FLOAT_EQ (atMinimum.endMark.getWidth(), 0.0f);

    // A bipolar bar at the centre value 0.5 has no body. Above 0.5 the body starts at x 50, the
    // middle of the 100-wide box, and below 0.5 it ends there, with the end mark at its left edge.
    EXPECT_FLOAT_EQ (QoCLAF_Numbox::barFor (0.5f, true, 100, 20).body.getHeight(), 0.0f);
    const auto above = QoCLAF_Numbox::barFor (0.6f, true, 100, 20);
    EXPECT_FLOAT_EQ (above.body.getX(), 50.0f);
    EXPECT_GT (above.body.getWidth(), 0.0f);
    const auto below = QoCLAF_Numbox::barFor (0.4f, true, 100, 20);
    EXPECT_FLOAT_EQ (below.body.getRight(), 50.0f);
    EXPECT_FLOAT_EQ (below.endMark.getX(), below.body.getX());

    // A value past the range draws a full bar, not one past the box.
    EXPECT_FLOAT_EQ (QoCLAF_Numbox::barFor (1.7f, false, 100, 20).body.getWidth(),
                     QoCLAF_Numbox::barFor (1.0f, false, 100, 20).body.getWidth());
}

TEST (ModAssignMenu, itemsTakeTheColourOfTheirSourceKind)
{
    QoCLAF_ModAssignMenu look;
    // The text colour is set to a known value so the cases can detect the fallback. "Clear" and a
    // bare "LFO" with no number keep it, while each numbered source name gets its kind's colour.
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffabcdef));
    struct Case
    {
        const char* text;
        juce::uint32 colour;
    };
    const Case cases[] = {
        { "LFO3", 0xff00a960 },    { "2DLFO X1", 0xff9fc24d }, { "RND4", 0xfff8c100 },   { "ENVF2", 0xffc82c55 },
        { "XY PAD Y2", 0xfff8a39d }, { "STEP SEQ1", 0xff915da3 }, { "SHAPER3", 0xff7ecef4 }, { "MACRO4", 0xfffa8128 },
        { "GATE SEQ2", 0xff2cb4ad }, { "MATH1", 0xffeae1cf },   { "Clear", 0xffabcdef },  { "LFO", 0xffabcdef },
    };
    for (const auto& c : cases)
        EXPECT_EQ (look.itemColour (c.text).getARGB(), c.colour) << c.text;
}

TEST (ComboLooks, gateSeqSizeTextShrinksForLongerTexts)
{
    juce::ComboBox box;
    box.setSize (60, 40);
    box.addItemList ({ "8", "16" }, 1);

    box.setSelectedId (1, juce::dontSendNotification);
    // In this 60 by 40 box, the one-character "8" gets 24 points and "16" gets 16.
    EXPECT_EQ (QoCLAF_GateSeqSizeMenu::textPointHeight (box), 24);
    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (QoCLAF_GateSeqSizeMenu::textPointHeight (box), 16);

    box.getProperties().set ("fontsize", 50.0); // damaged: kept to what the box can hold
    // Only an upper bound of 80 is checked for the oversized stored font size.
    EXPECT_LE (QoCLAF_GateSeqSizeMenu::textPointHeight (box), 80);
}

TEST (ButtonGeometry, strokeWidthsMarginsAndPlatesFollowTheButtonSize)
{
    EXPECT_NEAR (QoCLAF_FilterModeButton::thicknessFor (21), 1.6f, 1.0e-5f);
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::thicknessFor (80), 4.0f);
    EXPECT_FLOAT_EQ (QoCLAF_FilterModeButton::thicknessFor (10), 1.0f);

    // The three cases fit 0.06 x (size - 1) with a floor of 1. 0.06 x 39 = 2.34 and 0.06 x 99 =
    // 5.94, while size 1 gives 0, which is raised to 1.
    EXPECT_NEAR (QoCLAF_WaveformButton::lineWidthFor (40), 2.34f, 1.0e-5f);
    EXPECT_NEAR (QoCLAF_WaveformButton::lineWidthFor (100), 5.94f, 1.0e-5f);
    EXPECT_FLOAT_EQ (QoCLAF_WaveformButton::lineWidthFor (1), 1.0f);

    // The margin grows with size but is capped: 100 gives 9, and 200 gives only 10.
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::discMargin (10), 1.0f);
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::discMargin (100), 9.0f);
    EXPECT_FLOAT_EQ (QoCLAF_GridButton::discMargin (200), 10.0f);

    // For a 60 by 30 button the plate is inset 3 % of the width on each side: x 1.8 and width 60 -
    // 3.6 = 56.4. It is inset 10 % of the height: y 3 and height 30 - 6 = 24.
    expectRect (QoCLAF_ModSelButton::plateFor ({ 0, 0, 60, 30 }), { 1.8f, 3, 56.4f, 24 }, "mod select plate");

    const juce::Rectangle<float> inner (1, 1, 58, 18);
    // The on state puts the knob in the right half of the inner area, and the off state puts it in
    // the left half.
    EXPECT_GT (QoCLAF_PrePostButton::knobFor (inner, true).getX(), inner.getCentreX());
    EXPECT_LT (QoCLAF_PrePostButton::knobFor (inner, false).getRight(), inner.getCentreX());
    EXPECT_FLOAT_EQ (QoCLAF_PrePostButton::knobFor ({ 1, 1, 58, 5 }, false).getY(), 2.0f); // margin 1 on a low switch
}

TEST (ButtonGeometry, iconKeysPickTheirIcons)
{
    // Unknown keys, including an empty one, return QoIcon::numIcons. For a known key the flag
    // picks between its pair of icons.
    EXPECT_EQ (QoCLAF_SvgButton::iconFor ("minimize", false), QoIcon::panelHide);
    EXPECT_EQ (QoCLAF_SvgButton::iconFor ("minimize", true), QoIcon::panelShow);
    EXPECT_EQ (QoCLAF_SvgButton::iconFor ("Power", false), QoIcon::numIcons);
    EXPECT_EQ (QoCLAF_SvgButton::iconFor ("", false), QoIcon::numIcons);
    EXPECT_EQ (QoCLAF_LfoButton::iconFor ("SC", false), QoIcon::sidechain);
    EXPECT_EQ (QoCLAF_LfoButton::iconFor ("SC", true), QoIcon::sidechainOn);
    EXPECT_EQ (QoCLAF_LfoButton::iconFor ("Foo", false), QoIcon::numIcons);
    EXPECT_EQ (QoCLAF_LfoButton::iconFor ("Bi", false), QoIcon::numIcons);
}

TEST (SliderGeometry, stepWidthsAndKnobPositions)
{
    // A step joined to three more (four columns of 20) loses half a column at gate 0.
    EXPECT_FLOAT_EQ (QoCLAF_MSlider::drawnWidth (80, 0.0f, 3), 70.0f);
    EXPECT_FLOAT_EQ (QoCLAF_MSlider::drawnWidth (20, 0.0f, 0), 10.0f);
    EXPECT_FLOAT_EQ (QoCLAF_MSlider::drawnWidth (20, 1.0f, 0), 20.0f);
    EXPECT_EQ (QoCLAF_MSlider::clampShape (9), 6);
    EXPECT_EQ (QoCLAF_MSlider::clampShape (-1), 0);

    // The knob centre stays 14 pixels in from either end of a 200-wide slider.
    EXPECT_FLOAT_EQ (QoCLAF_HoriSlider::knobCentre (0, 200), 14.0f);
    EXPECT_FLOAT_EQ (QoCLAF_HoriSlider::knobCentre (200, 200), 186.0f);
}

TEST (TabBar, bestWidthsStayBetweenTwoAndAHalfAndTenDepths)
{
    EXPECT_EQ (QoCLAF_TabbedComp::bestWidthFor (100.0f, 0, 100), 220);
    // A text width of 5000 is clamped to 1000, ten times the depth of 100.
    EXPECT_EQ (QoCLAF_TabbedComp::bestWidthFor (5000.0f, 0, 100), 1000);
    EXPECT_EQ (QoCLAF_TabbedComp::bestWidthFor (300.0f, 20, 100), 318);

    QoCLAF_TabbedComp look;
    EXPECT_EQ (look.getTabButtonOverlap (30), -1);
    EXPECT_EQ (look.getTabButtonSpaceAroundImage(), 0);
}
