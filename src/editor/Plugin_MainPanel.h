#pragma once

#include "data/ModId.h"
#include "editor/MasterPanel.h"
#include "editor/Vantor_MenuPanel.h"
#include "editor/Vantor_TooltipPanel.h"
#include "foundation/QoBgComp.h"
#include "foundation/QoGuiBase.h"
#include "panels/filter/Filter_MainPanel.h"
#include "panels/mod/Mod_MainPanel.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/rack/QoExpandedEditorHost.h"

class FxDataHandler;
class GateCtrlSeqData;

/** The editor's one content panel at the base size 955 x 576: the menu bar, the main
    filter, the modulation rack, the master strip and the tooltip strip on their boxes. */
class Plugin_MainPanel : public QoGuiBase, public QoExpandedEditorHost
{
public:
    static constexpr int numBgPieces = 15;

    Plugin_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterMainTree,
                      juce::ValueTree modMainTree, juce::ValueTree fxMainTree, juce::ValueTree trigSeqTree,
                      FilterEngineData& filterData, ModDataHandler& modData, FxDataHandler& fxData,
                      GateCtrlSeqData& seqData, juce::Value canUndo, juce::Value canRedo, QoParamAttacher& attacher,
                      juce::ValueTree mainTree);
    ~Plugin_MainPanel() override;

    void resized() override;

    // After a state load.
    void presetChanged();
    // "Initialize All Param Values", as one undo transaction.
    void initall();
    void updateCtrlSeqDisp() {}
    void loadMainFilterStateFromVt (juce::ValueTree tree) override;
    // The expanded curve editor of a shaper unit is not shown in this edition: its unit
    // panel's Open toggle only hides the small curve, and the window asks nothing back.
    void openShaperAdvPanel (ModId, juce::ValueTree) override {}
    void closeShaperAdvPanel() override {}
    void shaperPresetChanged() override {}
    void trigRndRstStepSeq (int mode, ModId unit) override;
    void loadStepSeqStatesFromVt (ModId id, juce::ValueTree preset) override
    {
        modRackPanel.rackContent.loadStepSeqStatesFromVt (id, preset);
    }

    [[nodiscard]] juce::Rectangle<float> getFilterZone() const { return filterZone; }
    [[nodiscard]] juce::Rectangle<float> getMasterZone() const { return masterZone; }
    [[nodiscard]] juce::Rectangle<float> getRackZone() const { return rackZone; }

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;

private:
    void updateBgPath();

    QoParamAttacher* attacher;
    juce::Rectangle<float> filterZone, masterZone, rackZone;
    std::array<juce::DrawablePath, numBgPieces> bgPaths;
    juce::DrawableComposite bgComposite;
    QoBgComp bgComp;

public:
    Filter_MainPanel filterPanel;
    Mod_MainPanel modRackPanel;
    MasterPanel masterPanel;
    Vantor_TooltipPanel tooltipPanel;
    Vantor_MenuPanel menuPanel;

private:
    juce::ValueTree modTree;
    std::array<juce::String, 16> stepValueIds, stepLinkIds, stepShapeIds;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_MainPanel)
};
