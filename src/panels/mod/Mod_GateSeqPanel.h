#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "widgets/controls/GateSeqGridPanel.h"
#include "widgets/controls/QoModulatableKnob.h"
#include "widgets/controls/RateCtrlPanel.h"
#include "widgets/controls/RndButton.h"

/** The panel of one gate-sequencer unit: the 4 x 4 cells, the running direction (chosen
    in a call-out box), reverse, the number of steps played, shuffle and the rate. */
class Mod_GateSeqPanel : public Mod_UnitPanelBase
{
    // Held before the widgets that draw with them.
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceLook;
    juce::SharedResourcePointer<QoCLAF_BackButton> backButtonLook;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

public:
    Mod_GateSeqPanel (ModId, ModDataHandler&);
    ~Mod_GateSeqPanel() override;

    void resized() override;
    // The menu's Initialize clears the cells outside the undo history; a delete records them.
    void initialize() override;
    void initializeForDelete() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    // Opens the direction chooser in a call-out box over the rack.
    void openDirSelPanel();

    GateSeqGridPanel gridPanel;
    RateCtrlPanel rateCtrlPanel;
    juce::TextButton dirSelButton;
    juce::Slider stepSizeSlider;
    RndButton diceButton;
    juce::Slider seqDirSlider;
    juce::TextButton revButton;
    juce::Label shuffleLabel;
    QoModulatableKnob shuffleKnob { 2 };
    juce::DrawablePath gridBgPath;

private:
    void rollDice();
    void resetAll (juce::UndoManager* cellsUndo);

    // The open direction chooser: it lives over the rack and goes with this panel.
    juce::Component::SafePointer<juce::CallOutBox> dirSelBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_GateSeqPanel)
};
