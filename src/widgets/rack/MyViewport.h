#pragma once

#include <JuceHeader.h>

/** A viewport whose own mouse-wheel scrolling can be switched off, so turning the wheel
    over the units does not scroll the rack. */
class MyViewport : public juce::Viewport
{
public:
    explicit MyViewport (const juce::String& name = {}) : juce::Viewport (name) {}

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibleAreaChanged (const juce::Rectangle<int>&) override {}

    bool wheelScrollEnabled = true;
};
