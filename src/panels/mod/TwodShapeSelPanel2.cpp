/*
 * A figure chooser that is a popup menu's custom item. It reports its fixed ideal size, and a
 * click writes the chosen figure to the slider. The menu is closed afterwards.
 */
#include "panels/mod/TwodShapeSelPanel2.h"

TwodShapeSelPanel2::TwodShapeSelPanel2 (int width, int height, juce::Slider& slider)
    : juce::PopupMenu::CustomComponent (false), buttons (*this, [this] (int figure) { choose (figure); }), idealWidth (width), idealHeight (height),
      figureSlider (slider)
{
}

// The popup menu sizes this item from these two values.
void TwodShapeSelPanel2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void TwodShapeSelPanel2::choose (int figure)
{
    figureSlider.setValue (juce::jlimit (0, TwodShapeButtons::numFigures - 1, figure), juce::sendNotificationSync);
    // Closing the menu deletes this chooser, so it happens after the click has returned.
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<TwodShapeSelPanel2> (this)]
        {
            // If the menu has already deleted the chooser by then, the pending call does nothing.
            if (safe != nullptr)
                safe->triggerMenuItem();
        });
}

void TwodShapeSelPanel2::paint (juce::Graphics& g) { g.fillAll (theme->displayBgColor); }

void TwodShapeSelPanel2::resized() { buttons.layOut (getLocalBounds()); }
