/*
 * Builds one shape button for each gate-sequencer direction, draws each from the shape helper's
 * path for its index, and lays them out as rows of two. A click goes through choose, which writes
 * the index into the owner's slider and closes the surrounding call-out box.
 */
#include "widgets/controls/GateSeqDirSelPanel.h"

GateSeqDirSelPanel::GateSeqDirSelPanel (juce::Slider& slider) : directionSlider (&slider)
{
    const auto bg = colorTheme->displayBgColor;
    const auto accent = colorTheme->gateSeqColor;
    for (int t = 0; t < GateSeqDirShapeHelper::numDirections; ++t)
    {
        auto* b = shapeButtons.add (new juce::ShapeButton ({}, bg, bg, bg));
        b->setColours (accent.darker (0.75f), accent.brighter (0.3f), accent);
        juce::Path p;
        // The path is drawn in a 100 x 100 box; setShape then resizes it to the button and keeps
        // its proportions.
        shapeHelper->createShapePath (p, t, { 0.0f, 0.0f, 100.0f, 100.0f });
        b->setShape (p, true, true, false);
        b->onClick = [this, t] { choose (t); };
        addAndMakeVisible (b);
    }
}

void GateSeqDirSelPanel::choose (int type)
{
    if (directionSlider != nullptr)
        directionSlider->setValue (juce::jlimit (0, GateSeqDirShapeHelper::numDirections - 1, type), juce::sendNotification);
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void GateSeqDirSelPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->displayBgColor);
}

void GateSeqDirSelPanel::resized()
{
    const auto b = getLocalBounds();
    const int m = (int) ((float) b.getWidth() * 0.055f);
    const int iw = juce::jmax (b.getWidth() - 2, 0);
    const int cw = juce::jmin ((int) ((float) iw * 0.48f), iw);
    const int ih = juce::jmax (b.getHeight() - 2 * m, 0);
    const int rh = (int) ((float) ih * 0.16f);
    const int g = (int) ((float) ih * 0.05f);
    // Five rows of height rh with four gaps g are centred inside the margins, e.g. ih = 200 gives
    // rh = 32 and g = 10, which fills all 200, so top = y + m.
    const int top = b.getY() + m + (int) ((float) (ih - 5 * rh - 4 * g) * 0.5f);
    for (int t = 0; t < shapeButtons.size(); ++t)
    {
        // Even indices go left with width cw, and odd ones go right with the remaining iw - cw, so
        // t = 0 and 1 share the first row.
        const bool right = t % 2 == 1;
        const int x = b.getX() + 1 + (right ? cw : 0);
        shapeButtons[t]->setBounds (x, top + (t / 2) * (rh + g), right ? iw - cw : cw, rh);
    }
}
