#pragma once

#include <JuceHeader.h>

/** The drag handle of one control-sequencer lane: dragged onto a unit panel's lane box,
    it assigns the unit to that lane ("tsq1" .. "tsq16"). While the pointer rests on it,
    the boxes on its lane blink. The sibling of the modulators' DdItem. */
class DdItem2 : public juce::Component, public juce::DragAndDropContainer, public juce::SettableTooltipClient
{
public:
    // description is the lane id the handle drags; index its place among its owner's handles.
    DdItem2 (juce::String description, int index);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    [[nodiscard]] const juce::String& getDescription() const noexcept { return description; }
    [[nodiscard]] int getIndex() const noexcept { return index; }
    [[nodiscard]] const juce::Image& getDragImage() const noexcept { return dragImage; }

private:
    void updateDrawable();

    const juce::String description;
    const int index;
    const juce::Colour iconColour, dragImageColour, backgroundColour;
    bool pointerOver = false;
    const juce::Path laneIcon;
    juce::Image dragImage;
    juce::DrawablePath backgroundDrawable, iconDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem2)
};
