#pragma once

#include "foundation/lookandfeel/QoCLAF_Base.h"

/** A push button that is either momentary (on while held) or a toggle (flipped
    by each press); the user picks the mode from its right-click menu. Its output
    is its toggle state, always changed with notification so listeners and
    attachments hear every change. */
class MomentaryButton : public juce::TextButton
{
public:
    explicit MomentaryButton (int index);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The mode menu closed with this item id: 1 momentary, 2 toggle, anything
    // else dismissed.
    void applyModeMenuResult (int itemId);

    const int index;
    bool menuAllowed = true;
    bool momentary = false;
    // Written by the menu: 1 momentary, 0 toggle; owners refer it to stored
    // state.
    juce::Value modeValue;

private:
    void openModeMenu();

    juce::SharedResourcePointer<QoCLAF_Base> menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
