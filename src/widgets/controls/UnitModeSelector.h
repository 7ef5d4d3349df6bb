#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** A unit's mode as a column of joined radio buttons on an effect panel's body (the
    clip curve of the clipper, the drive type, the rectifier ...): one class for the
    family, told its choices, font size and button height. A change made anywhere (undo,
    presets, loads) shows 100 ms later; onIndexChanged tells the owning panel. */
class UnitModeSelector : public QoTimedSelector
{
public:
    // buttonHeight: each button's share of the inner height, or of the inner width for
    // buttons side by side (vertical false).
    UnitModeSelector (const Choice* choices, int numChoices, float fontSize, float buttonHeight, bool vertical = true);
    ~UnitModeSelector() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnitModeSelector)
};
