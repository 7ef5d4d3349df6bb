#pragma once

#include <JuceHeader.h>

#include "foundation/QoVantor_ColorTheme.h"

/** The grid behind the SVF response: level lines 1/8 of the height apart around a 0 dB
    centre line, and frequency lines on a log axis from 25 Hz to 19.9 kHz. Rebuilt only
    when the panel is laid out, and cached as an image. */
class SvfDispBgPanel : public juce::Component
{
public:
    explicit SvfDispBgPanel (juce::Colour background);
    ~SvfDispBgPanel() override;

    void updateBgPath();
    void paint (juce::Graphics&) override;

    // Share of the grid's width at which frequency hz lies.
    static float frequencyPosition (float hz);

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    juce::Colour bgColour;
    juce::DrawableComposite composite;
    juce::DrawablePath plate, plateOutline, levelLines, minorLines, decadeLines, centreLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvfDispBgPanel)
};
