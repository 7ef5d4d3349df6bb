#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "panels/mod/shaper/Mod_ShaperCtrlPanel.h"
#include "panels/mod/shaper/ShapeDispPanel.h"
#include "panels/mod/shaper/ShaperPosPanel.h"
#include "widgets/controls/RndButton.h"

/** The rack panel of a shaper unit: the drawn curve with the play-position bar under it,
    Open (asks the main panel for the expanded curve editor and hides the small curve
    meanwhile), Dice (left click a random curve, right click the default one) and Bi, and
    below them the rate, Smooth and Output. Its unit presets (".mshpr") carry the curve,
    and loading one changes the curve only. */
class Mod_ShaperPanel : public Mod_UnitPanelBase
{
public:
    Mod_ShaperPanel (ModId, ModDataHandler&);
    ~Mod_ShaperPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    // Every control and the curve back to their defaults, through the undo manager.
    void initialize() override;
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    // Takes the preset's curve only, as one undo step; a preset without one changes nothing.
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    void onoffButtonStateChange() override;
    void undoRedoTrigged() override { shapeDisp.loadStateFromTree(); }
    void closeAdvPanel() override;

    void advButtonClicked();
    void bipolarStateChanged() { shapeDisp.updateBgPath(); }
    void valueChanged (juce::Value&) override;

    void resized() override;

    Mod_ShaperCtrlPanel ctrlPanel;
    juce::TextButton openButton, biButton;
    ShapeDispPanel shapeDisp;
    ShaperPosPanel posPanel;
    RndButton diceButton;

    // Applies power and the Open state once a loaded unit's tree is in place.
    static constexpr int stateFollowDelayMs = 500;

private:
    void applyCurve (const ShaperPointList& curve);

    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceButtonLook;
    const int unitIndex;
    juce::DrawablePath dispBackdrop;
    juce::ValueTree editorTree;
    std::unique_ptr<ShaperCurveTree> curveTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperPanel)
};
