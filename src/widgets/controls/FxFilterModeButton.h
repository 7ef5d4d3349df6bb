#pragma once

#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"
#include "widgets/controls/QoAsyncSelector.h"

/** The filter type of an effect filter panel: a row of buttons that each draw the
    response they select. A stored type beyond the buttons lights the last one. */
class FxFilterModeButton : public QoAsyncSelector
{
public:
    ~FxFilterModeButton() override;

    void resized() override;

protected:
    // cellShare: each button's share of the inner width.
    FxFilterModeButton (const Choice* choices, int numChoices, float cellShare);

private:
    juce::SharedResourcePointer<QoCLAF_FilterModeButton> look;
    const float cellShare;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFilterModeButton)
};

/** "LP", "BP", "HP", "NOTCH", "LO" (low shelf), "BELL" (peak), "HI" (high shelf). */
class BiquadModeButton : public FxFilterModeButton
{
public:
    BiquadModeButton();
    static constexpr int numTypes = 7;
    static constexpr int firstShelfType = 4; // the types from here on take a gain
};

/** "LP", "BP", "HP". */
class LadderModeButton : public FxFilterModeButton
{
public:
    LadderModeButton();
    static constexpr int numTypes = 3;
};
