#pragma once

#include "foundation/QoVantor_ColorTheme.h"
#include "panels/mod/curveeditor/MyConstrainer.h"

class ShapeEditPanel;

/** One draggable point of the curve editor, or the curvature handle of the segment that
    starts at point `index`. Presses, drags and releases go to the edit panel, which
    moves the component and owns the list; a right press (in right-click mode) or a
    double-click (in double-click mode) on a point other than the first deletes it. */
class ShaperPathPoint : public juce::Component
{
public:
    ShaperPathPoint (ShapeEditPanel& owner, int index, juce::Point<float> posFactor, bool isCurveHandle, float curvature);

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The handle's icon: an up and a down chevron in a 24 x 24 box.
    static juce::Path upDownIcon();

    MyConstrainer constrainer;
    juce::Point<float> posFactor;
    float curvature = 0.0f;
    int index = 0;
    const bool isCurveHandle;

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::Rectangle<float> innerRect;
    juce::Path handleIcon;
    juce::Colour fillColour, outlineColour;
    ShapeEditPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPathPoint)
};
