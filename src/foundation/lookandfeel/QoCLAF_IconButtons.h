#pragma once

#include "QoButtonLook.h"

/** Icon chosen by "svgname", scaled by "scale", with a hover frame. */
class QoCLAF_SvgButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    // The icon for an "svgname" and toggle state; numIcons when the name selects none.
    static QoIcon iconFor (const juce::String& svgName, bool toggle);
};

/** The padlock on a dark rounded plate. */
class QoCLAF_LockButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** The circle arrow, or the category triangle when "svgname" is "cate". */
class QoCLAF_CircleArrowButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** Pause, reverse or repeat icon by "svgname". */
class QoCLAF_PauseButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

/** The metronome on a plate with "bgcolor", "corner" and "outlinecolor". */
class QoCLAF_SyncButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

class QoCLAF_DiceButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** A cross in a frame. */
class QoCLAF_ClearButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** The back chevron on the rounded option background. */
class QoCLAF_BackButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

/** Left arrow for the text "<", right arrow otherwise. */
class QoCLAF_ArrowButton : public QoCLAF_BackButton
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};
