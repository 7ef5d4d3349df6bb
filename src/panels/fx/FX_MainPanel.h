#pragma once

#include "panels/fx/FX_CenterContent.h"
#include "widgets/rack/ParentRackSidePanel.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoScrollingRackPanel.h"

class FxDataHandler;
class QoParamAttacher;

/** The effect rack: the side strip ("FX", the rack power stored in "F_Z0_a0", the rack
    menu) and the scrolling row of effect panels, which scrolls a new or reopened unit
    into view. This edition's main panel does not show it. */
class FX_MainPanel : public QoScrollingRackPanel, public QoRackHost
{
public:
    FX_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, FxDataHandler&, QoParamAttacher&);
    ~FX_MainPanel() override;

    void resized() override;
    void updateViewPosForNewUnit (FxId);

    // The side strip's power: every unit panel follows the rack power.
    void rackPwrStateChanged() { content.checkRackPwrState(); }
    void applyRackPower() override { rackPwrStateChanged(); }
    void trigMinMaxUnitPanels (int flag) override { content.trigMinMaxUnitPanels (flag); }
    void deleteAllUnitsAsOneStep() override { content.deleteAll(); }
    // After a state load: the row rebuilds from the loaded order.
    void presetChanged() { content.recallModuleState(); }

    [[nodiscard]] bool isRackOn() const { return sidePanel.powerButton.getToggleState(); }

    FX_CenterContent content;
    ParentRackSidePanel sidePanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainPanel)
};
