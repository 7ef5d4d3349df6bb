#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"

class QoParamAttacher;

/** The narrow strip beside a rack: the rack power button (stored, with undo, in a
    property of the rack's tree, which the rack follows), the rack's name written
    vertically, and a menu button that minimises, opens or deletes every unit of the rack. */
class ParentRackSidePanel : public QoGuiBase, public juce::Value::Listener
{
public:
    enum MenuId
    {
        minimizeAllId = 1000,
        unminimizeAllId = 1001,
        deleteAllId = 1002
    };

    static constexpr int powerFollowDelayMs = 800;

    ParentRackSidePanel();
    ~ParentRackSidePanel() override;

    // Binds the power button to property id of rackTree (writing the default when
    // missing) and applies the stored power to the rack a moment later, and from then on
    // every change of it.
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&, juce::String id, bool defaultOn);
    void pwrButtonClicked();
    void openMenu();
    static juce::PopupMenu buildMenu();
    // A rack-menu choice; deleting every unit destroys the panels, so it runs afterwards.
    void menuResult (int result);

    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged (juce::Value&) override;

    juce::TextButton powerButton, menuButton;
    juce::Label label;

    [[nodiscard]] const juce::Path& getSeparatorPath() const { return separatorPath; }

private:
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> labelLook;
    juce::SharedResourcePointer<QoCLAF_SvgButton> buttonLook;
    juce::SharedResourcePointer<QoCLAF_PopupMenu> menuLook;
    juce::DrawablePath separator;
    juce::Path separatorPath;
    bool followsPower = false, appliedPower = true;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ParentRackSidePanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParentRackSidePanel)
};
