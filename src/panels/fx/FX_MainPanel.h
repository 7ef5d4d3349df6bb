#pragma once

#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "panels/fx/FX_CenterContent.h"
#include "widgets/rack/MyViewport.h"
#include "widgets/rack/ParentRackSidePanel.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoRackPanelBase.h"

class FxDataHandler;
class QoParamAttacher;

/** The effect rack: the side strip ("FX", the rack power stored in "F_Z0_a0", the rack
    menu) and a viewport that scrolls the rack content horizontally. It keeps the scroll
    position in "viewposfactorx" of "fxmain" (without undo) and scrolls a new or reopened
    unit into view. This edition's main panel does not show it. */
class FX_MainPanel : public QoRackPanelBase, public QoRackHost, private juce::MultiTimer, private juce::ScrollBar::Listener
{
public:
    static constexpr int viewPosCheckStartMs = 2000;
    static constexpr int viewPosCheckMs = 1000;

    FX_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, FxDataHandler&, QoParamAttacher&);
    ~FX_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void updateViewPosFactor() override;
    void recallViewPos();
    void updateViewPosForNewUnit (FxId);

    // The side strip's power: every unit panel follows the rack power.
    void rackPwrStateChanged() { content.checkRackPwrState(); }
    void applyRackPower() override { rackPwrStateChanged(); }
    void trigMinMaxUnitPanels (int flag) override { content.trigMinMaxUnitPanels (flag); }
    void deleteAllUnitsAsOneStep() override { content.deleteAll(); }
    // After a state load: the row rebuilds from the loaded order.
    void presetChanged() { content.recallModuleState(); }

    [[nodiscard]] bool isRackOn() const { return sidePanel.powerButton.getToggleState(); }
    [[nodiscard]] juce::Rectangle<int> getViewportArea() const { return viewportArea; }
    [[nodiscard]] MyViewport& getViewport() { return viewport; }

private:
    static constexpr int viewPosTimer = 0;

    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    [[nodiscard]] double storedViewPosFactor() const;

    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollBarLook;
    QoParamAttacher& paramAttacher;
    juce::Rectangle<int> viewportArea;
    MyViewport viewport;

public:
    FX_CenterContent content;
    ParentRackSidePanel sidePanel;

private:
    juce::ValueTree rackTree;
    const juce::Identifier viewPosId { "viewposfactorx" };
    // The view position the last layout set; a different one later means the user scrolled.
    int laidOutViewX = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FX_MainPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MainPanel)
};
