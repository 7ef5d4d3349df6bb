/*
 * Uses the display background as the off colour, and on each mirror asks the parent, if any, to
 * re-read it through an asynchronous command message.
 */
#include "widgets/controls/ClockTypeButton2.h"

ClockTypeButton2::ClockTypeButton2 (bool isVertical) : ClockTypeButton (isVertical) { setBgColor (colorTheme->displayBgColor); }

void ClockTypeButton2::fxPanelColorFlag()
{
    for (auto* b : buttons)
        QoSelectorButtons::setFxPanelColours (*b, *colorTheme);
    repaint();
}

void ClockTypeButton2::mirrored()
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage (mirroredCommand);
}
