#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/mod/Mod_StepSeqExpansionPanel.h"
#include "panels/mod/Mod_StepSeqNumboxPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "widgets/controls/Mslider.h"
#include "widgets/controls/RangeSlider.h"
#include "widgets/controls/RateCtrlPanel.h"
#include "widgets/controls/RndButton.h"

/** The panel of one step-sequencer unit: 16 step bars under a step-range slider, the
    rate, Gate and Output, and on demand the extra Shuffle, Jitter and Smooth boxes. */
class Mod_StepSeqPanel : public Mod_UnitPanelBase, private juce::MultiTimer
{
    // Held before the widgets that draw with them.
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeLook;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceLook;

public:
    static constexpr float expandedWidthFactor = 1.82412f;

    enum TimerId
    {
        gateTimer = 1,
        outputTimer = 2,
        presetTimer = 3
    };

    Mod_StepSeqPanel (ModId, ModDataHandler&);
    ~Mod_StepSeqPanel() override;

    void resized() override;
    void localPresetIsChanged() override;
    void initialize() override;
    [[nodiscard]] float getWidthFactor() const override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void undoRedoTrigged() override;
    void valueChanged (juce::Value&) override;

    // Pushes the stored links and shapes into the step bars; unusable values read as 0.
    void updateMsliderSteps();
    void stepShapeIsChanged (int step);
    void advButtonClicked();
    void gateValueChanged() { startTimer (gateTimer, followMs); }
    void outputValueChanged() { startTimer (outputTimer, followMs); }

    Mslider mslider;
    RangeSlider rangeSlider;
    RateCtrlPanel rateCtrlPanel;
    Mod_StepSeqNumboxPanel numboxPanel;
    juce::TextButton openButton, biButton, showButton;
    Mod_StepSeqExpansionPanel expansionPanel;
    RndButton diceButton;
    juce::DrawablePath stepBackdrop;

private:
    static constexpr int followMs = 10;

    void timerCallback (int timerId) override;
    void rollDice();
    [[nodiscard]] int readWhole (const juce::String& suffix) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqPanel)
};
