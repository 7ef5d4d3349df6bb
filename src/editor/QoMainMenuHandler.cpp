/*
 * Builds the plugin menu and shows popup menus sized from the editor's current area. Selections
 * come back asynchronously through a weak reference, so a closed editor receives nothing. The
 * chosen id goes to menuItemSelected in the derived class.
 */
#include "editor/QoMainMenuHandler.h"

QoMainMenuHandler::QoMainMenuHandler() = default;

QoMainMenuHandler::~QoMainMenuHandler() = default;

float QoMainMenuHandler::scaleOfResizeItem (int itemId)
{
    // The first resize item gives 0.5, and each following id adds 0.1, so first + 5 gives 1.0. The
    // captions below use the same steps.
    return (float) (itemId - firstResizeItem) * 0.1f + 0.5f;
}

juce::PopupMenu QoMainMenuHandler::getMyPluginPopupMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook.get());
    menu.addItem (initAllItem, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolderItem, "Set Preset Folder Location");
    menu.addItem (openPresetFolderItem, "Open Preset Folder");
    menu.addSeparator();

    juce::PopupMenu sizes;
    sizes.setLookAndFeel (&menuLook.get());
    for (int id = firstResizeItem; id <= lastResizeItem; ++id)
        sizes.addItem (id, juce::String (50 + 10 * (id - firstResizeItem)) + "%");
    menu.addSubMenu ("Resize", sizes);
    menu.addSeparator();
    menu.addItem (resetSizeItem, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (visitSiteItem, "Visit QO-Plugins");
    menu.addItem (manualItem, "Go to Manual Page");
    menu.addItem (bugReportItem, "Bug Report");
    menu.addSeparator();
    menu.addItem (aboutItem, "About");
    return menu;
}

void QoMainMenuHandler::openMyPluginMenu (const juce::Rectangle<int>& editorArea, juce::Button* button, juce::Component* parent)
{
    if (button == nullptr || parent == nullptr)
        return;
    // The plugin menu is at least 23% of the editor's width and allows up to 16 columns.
    showMenu (getMyPluginPopupMenu(), 0.23f, 16, editorArea, *button, *parent);
}

void QoMainMenuHandler::showMenu (juce::PopupMenu menu, float minimumWidthRatio, int maxColumns,
                                  const juce::Rectangle<int>& editorArea, juce::Button& button, juce::Component& parent)
{
    // Its own look, whatever the process default is: the preset menu comes without one.
    menu.setLookAndFeel (&menuLook.get());
    const auto screen = button.getScreenPosition();
    // The sizes follow the window, not the base size. At 955 × 576 a ratio of 0.23 gives a 219 px
    // minimum width and 20 px items. The target is a 1 × 1 area at the button's top-left, one
    // pixel up and never above 0.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (minimumWidthRatio * (float) editorArea.getWidth()))
                             .withStandardItemHeight ((int) (0.035f * (float) editorArea.getHeight()))
                             .withMaximumNumColumns (maxColumns)
                             .withTargetComponent (&button)
                             .withTargetScreenArea ({ screen.x, juce::jmax (0, screen.y - 1), 1, 1 })
                             .withParentComponent (&parent);

    // The handler can be gone by the time the menu closes (the editor was closed).
    menu.showMenuAsync (options, [handler = juce::WeakReference<QoMainMenuHandler> (this)] (int result)
                        {
                            // A result of 0 means the menu was dismissed with no pick.
                            if (handler != nullptr && result > 0)
                                handler->menuItemSelected (result);
                        });
}

void QoMainMenuHandler::clickLinkButton (int index)
{
    // An index outside the link buttons does nothing.
    if (juce::isPositiveAndBelow (index, (int) linkButtons.size()))
        linkButtons[(size_t) index].triggerClick();
}
