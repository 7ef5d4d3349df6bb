#pragma once

#include "panels/mod/TwodShapeButtons.h"

/** The figure chooser as the only item of a popup menu: a click sets the figure slider
    and closes the menu. */
class TwodShapeSelPanel2 : public juce::PopupMenu::CustomComponent
{
public:
    TwodShapeSelPanel2 (int idealWidth, int idealHeight, juce::Slider& figureSlider);

    void getIdealSize (int& width, int& height) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    TwodShapeButtons buttons;

private:
    void choose (int figure);

    const int idealWidth, idealHeight;
    juce::Slider& figureSlider;
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodShapeSelPanel2)
};
