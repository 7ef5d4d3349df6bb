/*
 * A figure chooser for a call-out box: a click writes the chosen figure to the slider, then closes
 * the enclosing box.
 */
#include "panels/mod/TwodShapeSelPanel.h"

TwodShapeSelPanel::TwodShapeSelPanel (juce::Slider& slider) : buttons (*this, [this] (int figure) { choose (figure); }), figureSlider (slider) {}

void TwodShapeSelPanel::choose (int figure)
{
    // Sync notification lets the slider's listeners act before the box closes. Without a
    // CallOutBox ancestor, only the slider changes.
    figureSlider.setValue (juce::jlimit (0, TwodShapeButtons::numFigures - 1, figure), juce::sendNotificationSync);
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void TwodShapeSelPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void TwodShapeSelPanel::resized() { buttons.layOut (getLocalBounds()); }
