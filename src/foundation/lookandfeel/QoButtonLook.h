#pragma once

#include "QoCLAF_Base.h"
#include "QoLookDrawing.h"

/** The four standard text-button colours a panel sets on each button. */
struct QoButtonColours
{
    explicit QoButtonColours (const juce::Button& b)
        : offFill (b.findColour (juce::TextButton::buttonColourId)),
          onFill (b.findColour (juce::TextButton::buttonOnColourId)),
          offText (b.findColour (juce::TextButton::textColourOffId)),
          onText (b.findColour (juce::TextButton::textColourOnId))
    {
    }

    juce::Colour offFill, onFill, offText, onText;
};

/** Button looks that draw everything in drawButtonBackground: the button's own text is
    never shown, whatever the panel sets. */
class QoCLAF_BackgroundOnlyButton : public QoCLAF_Base
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

namespace QoButtonLook
{
float cornerFactor (const juce::Button&, float fallback = 2.0f);
float iconScale (const juce::Button&);

// The rounded option background: rounded over the inset rectangle with the corners by
// connected edges, on fill when on and enabled, a thin "outlinecolor" outline and a
// brighter hover stroke.
void drawRoundedOptionBackground (juce::Graphics&, juce::Button&, bool hover, bool withOutline);

// B reduced by n = trunc (f * h) on every side, as floats.
juce::Rectangle<float> reducedByHeight (const juce::Button&, float f);
} // namespace QoButtonLook
