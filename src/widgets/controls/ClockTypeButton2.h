#pragma once

#include "widgets/controls/ClockTypeButton.h"

/** The clock type of the effect panels. After every mirror, changed or not, it posts
    command message 1000 to its parent, which re-reads its timing from it. */
class ClockTypeButton2 : public ClockTypeButton
{
public:
    explicit ClockTypeButton2 (bool vertical);

    // The effect panels' colours on every button.
    void fxPanelColorFlag();

    static constexpr int mirroredCommand = 1000;

private:
    void mirrored() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton2)
};
