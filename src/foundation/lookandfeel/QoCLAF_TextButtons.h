#pragma once

#include "QoButtonLook.h"

/** The common option button: centred text on the rounded option background. */
class QoCLAF_DirButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

/** The filter-type selector: as the option button, without its outline. */
class QoCLAF_FiltTypeButton : public QoCLAF_DirButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** The add menu's type and instance buttons: text on a small rounded plate. */
class QoCLAF_ModSelButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The plate inside the button: margins proportional to the height.
    static juce::Rectangle<float> plateFor (juce::Rectangle<int> bounds);
};

/** A macro unit's on/off button: "ON" or "OFF" above the button's text. */
class QoCLAF_MacroButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

/** A slide switch labelled "Pre" / "Post". */
class QoCLAF_PrePostButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;

    // The switch knob in the inner rectangle r, at the right end for "Post".
    static juce::Rectangle<float> knobFor (juce::Rectangle<float> r, bool post);
};

/** A two-segment switch "+" / "-". */
class QoCLAF_PosOrNegButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** A two-part switch "A" / "B", stacked top and bottom. */
class QoCLAF_AbButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};
