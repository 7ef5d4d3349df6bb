#pragma once

#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "panels/mod/Mod_CenterContent.h"
#include "widgets/rack/ParentRackSidePanel.h"
#include "widgets/rack/QoRackHost.h"
#include "widgets/rack/QoScrollingRackPanel.h"

class ModDataHandler;
class QoParamAttacher;

/** The modulation rack as the editor shows it: the side strip on the left and the
    scrolling row of unit panels (its position kept in "viewposfactorx" of the modulation
    tree), which scrolls a new unit into view. */
class Mod_MainPanel : public QoScrollingRackPanel, public QoRackHost
{
public:
    Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree modMainTree, ModDataHandler&, QoParamAttacher&);
    ~Mod_MainPanel() override;

    void resized() override;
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
    [[nodiscard]] juce::Rectangle<int> getRackArea() const { return getViewportArea(); }

private:
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> addMenuLook;
    QoParamAttacher& paramAttacher;

public:
    Mod_CenterContent rackContent;
    ParentRackSidePanel sidePanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MainPanel)
};
