/*
 * Stores, on every click, whether the right mouse button was held, as 1 or 0.
 */
#include "widgets/controls/RndButton.h"

void RndButton::clicked (const juce::ModifierKeys& mods)
{
    rightClicked = mods.isRightButtonDown() ? 1 : 0;
}
