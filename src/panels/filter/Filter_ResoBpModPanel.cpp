/*
 * Draws a wiring diagram that links the three band sliders above to a bracket-shaped box, and
 * places two modulation slots inside that box. The constructor numbers and styles the slots.
 * prepareParams binds slot 0 to head + "b1"/"b2" and slot 1 to head + "b3"/"b4". resized rebuilds
 * both the diagram path and the slot bounds from the current size each time it runs.
 */
#include "panels/filter/Filter_ResoBpModPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"

Filter_ResoBpModPanel::Filter_ResoBpModPanel()
{
    addAndMakeVisible (diagram);
    diagram.setFill (juce::Colour (0xff9f9f9f));
    for (int i = 0; i < (int) slots.size(); ++i)
    {
        auto& slot = slots[(size_t) i];
        addAndMakeVisible (slot);
        slot.modKnobIndex = i;
        slot.getDial().getProperties().set (QoPropKey::fontSize, 0.75);
        slot.setBgColor (colorTheme->unitBodyColor);
        slot.setOutlineColor (colorTheme->filterModSlotOutlineColor);
    }
}

Filter_ResoBpModPanel::~Filter_ResoBpModPanel() = default;

void Filter_ResoBpModPanel::prepareParams (juce::ValueTree filterTree, QoParamAttacher& attacher, juce::String head)
{
    slots[0].setAttachment (filterTree, attacher, head + "b1", head + "b2");
    slots[1].setAttachment (filterTree, attacher, head + "b3", head + "b4");
}

void Filter_ResoBpModPanel::initall()
{
    for (auto& slot : slots)
        slot.reset();
}

void Filter_ResoBpModPanel::checkModListenerState()
{
    for (auto& slot : slots)
        slot.setListenerIfNotYet();
}

void Filter_ResoBpModPanel::resized()
{
    const float x0 = 1.0f, y0 = 1.0f;
    const float w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    // The width splits into an outer left column t1, an outer right column t2 and a middle column
    // tm; w = 300 gives t1 = t2 = 99.9999 and tm = 100.0002.
    const float t1 = juce::jmin (0.333333f * w, w);
    const float t2 = juce::jmin (t1, w - t1);
    const float tm = w - t1 - t2;
    const float rightX = x0 + w - t2;

    juce::Path path;
    // Band markers under the three band sliders: left, right, middle.
    const float inset = 0.5f * (t1 - 0.7f * t1);
    // The third start, x0 + t1, is the middle column's left edge.
    for (float start : { x0, rightX, x0 + t1 })
        path.addRectangle (start + inset, y0, t1 * 0.7f, 1.0f);

    const float cm = 0.07f * tm;
    const float bx = x0 + t1 + cm, bw = juce::jmax (tm - 2.0f * cm, 0.0f);
    const float e = 0.1f * h, hh = juce::jmax (h - 2.0f * e, 0.0f);
    const float s = juce::jmin (0.18f * hh, hh);
    const float by = y0 + e + s, bh = hh - s;
    // The box is drawn as a bracket: left and right bars over the middle 60% of its height, and a
    // top bar over the middle half of its width. The box is inset by cm, 7% of tm, on each side.
    path.addRectangle (bx - 0.5f, by + 0.2f * bh, 1.0f, 0.6f * bh);
    path.addRectangle (bx + bw - 0.5f, by + 0.2f * bh, 1.0f, 0.6f * bh);
    path.addRectangle (bx + 0.25f * bw, by, 0.5f * bw, 1.0f);

    const float midY = by + 0.5f * bh;
    juce::Path wires;
    const float leftX = x0 - 0.5f + 0.5f * t1;
    wires.startNewSubPath (leftX, y0 + 1.0f);
    wires.lineTo (leftX, midY);
    wires.lineTo (bx, midY);
    const float rightCentre = rightX + 0.5f * (t2 - 1.0f);
    wires.startNewSubPath (rightCentre, y0 + 1.0f);
    wires.lineTo (rightCentre, midY);
    wires.lineTo (bx + bw, midY);
    const float midX = x0 + t1 - 0.5f + 0.5f * tm;
    wires.startNewSubPath (midX, y0 + 1.0f);
    wires.lineTo (midX, by);
    // The wires are open lines with no area, so they are stroked into outlines of width 1 before
    // joining the filled path; added unstroked they would fill nothing.
    juce::Path strokedWires;
    juce::PathStrokeType (1.0f).createStrokedPath (strokedWires, wires);
    path.addPath (strokedWires);
    diagram.setPath (path);

    // Each slot is a square of side z: the box's inner height less a margin n top and bottom. A
    // gap of 33% of the width left over goes between the two squares, and the rest is split evenly
    // on either side. Example: bw = 102 and bh = 52 give sbw = 100, sbh = 50, n = 7, z = 36, f =
    // 28, gz = 9 and sx = bx + 10.
    const int sbw = juce::jmax (juce::roundToInt (bw) - 2, 0), sbh = juce::jmax (juce::roundToInt (bh) - 2, 0);
    const int n = juce::jlimit (1, 12, (int) (0.14f * (float) sbh));
    const int z = juce::jmax (sbh - 2 * n, 0);
    const int f = sbw - 2 * z;
    const int gz = (int) (0.33f * (float) f);
    const int sx = (int) ((float) (f - gz) * 0.5f) + juce::roundToInt (bx) + 1;
    const int sy = juce::roundToInt (by) + n + 1;
    slots[0].setBounds (sx, sy, z, z);
    slots[1].setBounds (sx + z + gz, sy, z, z);
}
