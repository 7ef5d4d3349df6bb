#pragma once

#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "panels/mod/Mod_CenterContent.h"
#include "widgets/rack/MyViewport.h"
#include "widgets/rack/ParentRackSidePanel.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoRackPanelBase.h"

class ModDataHandler;
class QoParamAttacher;

/** The modulation rack as the editor shows it: the side strip on the left and a
    horizontally scrolling viewport showing the rack content. It keeps the horizontal
    scroll position in "viewposfactorx" of the modulation tree (without undo), so a
    reopened editor shows the same part of the rack, and scrolls a new unit into view. */
class Mod_MainPanel : public QoRackPanelBase, public QoRackHost, private juce::MultiTimer, private juce::ScrollBar::Listener
{
public:
    Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree modMainTree, ModDataHandler&, QoParamAttacher&);
    ~Mod_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void updateViewPosFactor() override;
    void recallViewPos();
    void updateViewPosForNewUnit (ModId);

    // After a state load: the rack rebuilds its unit panels from the loaded order.
    void presetChanged();
    // "Initialize All Param Values" (inside the caller's undo step): every unit leaves the rack.
    void deleteAllUnits();
    // The side strip's "Delete All", as one undo step.
    void deleteAllUnitsAsOneStep() override;
    void applyRackPower() override { rackContent.checkRackPwrState(); }
    // After an undo or redo: the unit panels follow the restored state.
    void undoRedoTriggered() { rackContent.undoRedoTriggered(); }
    void trigMinMaxUnitPanels (int openAll) override { rackContent.trigMinMaxUnitPanels (openAll); }

    [[nodiscard]] bool isRackOn() const { return sidePanel.powerButton.getToggleState(); }
    [[nodiscard]] const juce::PopupMenu& getAssignMenu() const { return rackContent.getAssignMenu(); }
    [[nodiscard]] juce::Rectangle<int> getRackArea() const { return rackArea; }
    [[nodiscard]] MyViewport& getViewport() { return rackViewport; }

private:
    static constexpr int viewPosTimer = 0;

    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    [[nodiscard]] double storedViewPosFactor() const;

    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollLook;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> addMenuLook;
    QoParamAttacher& paramAttacher;
    juce::Rectangle<int> rackArea;
    MyViewport rackViewport;

public:
    Mod_CenterContent rackContent;
    ParentRackSidePanel sidePanel;

private:
    juce::ValueTree modTree;
    const juce::Identifier viewPosId { "viewposfactorx" };
    // The view position the last layout set; a different one later means the user scrolled.
    int laidOutViewX = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Mod_MainPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MainPanel)
};
