#pragma once

#include "foundation/QoGuiBase.h"
#include "panels/mod/TwodShapeButtons.h"

/** The figure chooser for a call-out box: a click sets the figure slider and closes
    the box. */
class TwodShapeSelPanel : public QoGuiBase
{
public:
    explicit TwodShapeSelPanel (juce::Slider& figureSlider);

    void paint (juce::Graphics&) override;
    void resized() override;

    TwodShapeButtons buttons;

private:
    void choose (int figure);

    juce::Slider& figureSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodShapeSelPanel)
};
