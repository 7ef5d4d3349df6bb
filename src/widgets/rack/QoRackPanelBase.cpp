/*
 * Builds the rack's fixed panel menu from the MenuId values and shows it beside a given component.
 * The bool argument of getMyPanelMenu is not read, and the menu's look comes from a shared
 * resource that the panel holds for its lifetime.
 */
#include "widgets/rack/QoRackPanelBase.h"

#include "widgets/controls/QoEditorHost.h"

juce::PopupMenu QoRackPanelBase::getMyPanelMenu (bool)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook.get());
    menu.addSeparator();
    menu.addItem (saveId, "Save");
    menu.addItem (saveAsId, "Save as");
    menu.addSeparator();
    menu.addItem (openFolderId, "Open Preset Folder");
    menu.addItem (setFolderId, "Set Preset Folder");
    menu.addSeparator();
    menu.addItem (initializeId, "Initialize");
    menu.addSeparator();
    menu.addItem (deleteId, "Delete This Module");
    return menu;
}

void QoRackPanelBase::openPanelMenu (juce::Component* target)
{
    auto* editor = QoEditorHost::findEditorFor (*this);
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    // Sizes scale with the editor. A 1000 x 600 editor gives a menu at least 60 wide with items 19
    // high. A missing editor, or one with zero width or height, shows nothing.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) editor->getWidth() * 0.06f))
                             .withStandardItemHeight ((int) ((float) editor->getHeight() * 0.033f))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (target)
                             .withParentComponent (editor);
    getMyPanelMenu (true).showMenuAsync (options);
}
