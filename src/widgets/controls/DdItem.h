#pragma once

#include <JuceHeader.h>

/** The drag handle of one modulation source: a four-way arrow the user drags
    onto a modulation slot. While the pointer rests on it, the slots using its
    source blink. */
class DdItem : public juce::Component, public juce::DragAndDropContainer, public juce::SettableTooltipClient
{
public:
    DdItem (juce::String sourceName, juce::Colour iconColour, juce::Colour backgroundColour);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The crosshair dragged from a handle of w x h on a display of the given
    // scale: drawn at 2.2 times the size in physical pixels, kept at least 10 x
    // 10 logical.
    static juce::Image makeDragImage (int w, int h, float displayScale, juce::Colour colour);
    // The same for a handle at its current size, on the primary display.
    static juce::Image makeDragImageFor (const juce::Component& handle, juce::Colour colour);
    // Shows icon in drawable, fitted into the handle less one pixel and brightened while
    // the pointer is over it; a disabled handle shows nothing.
    static void showIcon (juce::DrawablePath& drawable, const juce::Component& handle, juce::Path icon, juce::Colour colour,
                          bool pointerOver);
    // Starts dragging description from handle through the editor's container, unless
    // the right button is down or a drag is already on; true when it started.
    static bool startDrag (juce::Component& handle, const juce::var& description, const juce::Image& image,
                           const juce::MouseEvent& e);

    const juce::Image& getDragImage() const noexcept { return dragImage; }

    // The drag description; the owning panel sets it once it knows its unit's
    // source.
    juce::String sourceName;
    juce::Colour backgroundColour;

private:
    void updateDrawable();

    juce::Colour iconColour;
    bool pointerOver = false;
    juce::Path arrowIcon;
    juce::Image dragImage;
    juce::DrawablePath iconDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem)
};
