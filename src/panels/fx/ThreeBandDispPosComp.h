#pragma once

#include <JuceHeader.h>

/** Keeps a round handle's centre inside a limit rectangle while it is dragged: half the
    handle's height serves both axes, and where the rectangle is too small for both
    limits the lower one wins. It replaces the base class's rule entirely. */
class MyConstrainer2 : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>& limits,
                      bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight) override;

    juce::Rectangle<int> limit;
};

/** A band handle of the three-band equaliser's display: a round mark lettered "L", "M"
    or "H" that a press hands to the display, which drags it and stores where it stands
    as a position factor. Hovered or dragged it shows as a light disc with a dark letter,
    otherwise as a light ring with a light letter. */
class ThreeBandDispPosComp : public juce::Component
{
public:
    explicit ThreeBandDispPosComp (int band);

    void setPosFactor (juce::Point<float> factor) { posFactor = factor; }
    [[nodiscard]] juce::Point<float> getPosFactor() const noexcept { return posFactor; }
    [[nodiscard]] int getBand() const noexcept { return band; }
    [[nodiscard]] const juce::DrawablePath& getDisc() const noexcept { return disc; }
    [[nodiscard]] const juce::DrawablePath& getRing() const noexcept { return ring; }

    void mouseEnter (const juce::MouseEvent&) override { createPath(); }
    void mouseExit (const juce::MouseEvent&) override { createPath(); }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;

    MyConstrainer2 constrainer;

private:
    void createPath();

    const int band;
    juce::Point<float> posFactor { 0.0f, 1.0f };
    juce::DrawablePath disc, letter, ring;
    juce::Path letterPath;
    const juce::Colour handleColour { 0xffd0d0d0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeBandDispPosComp)
};
