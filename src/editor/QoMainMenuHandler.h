#pragma once

#include "foundation/lookandfeel/QoCLAF_Base.h"

/** Builds and opens the menus of the menu bar and hands every chosen item to
    menuItemSelected, which the editor overrides. Item ids of the plug-in menu lie above
    100000000; preset ids run from 1. */
class QoMainMenuHandler
{
public:
    enum ItemId
    {
        savePresetItem = 100000001,
        savePresetAsItem = 100000002,
        initAllItem = 100000003,
        setPresetFolderItem = 100000006,
        openPresetFolderItem = 100000007,
        visitSiteItem = 100000008,
        manualItem = 100000009,
        bugReportItem = 100000010,
        aboutItem = 100000013,
        resetSizeItem = 100000014,
        firstResizeItem = 100000019,
        lastResizeItem = 100000034
    };

    QoMainMenuHandler();
    virtual ~QoMainMenuHandler();

    virtual void menuItemSelected (int) {}

    [[nodiscard]] juce::PopupMenu getMyPluginPopupMenu();
    void openMyPluginMenu (const juce::Rectangle<int>& editorArea, juce::Button* button, juce::Component* parent);

    // Shows a menu below `button` and hands a chosen id (> 0) to menuItemSelected.
    void showMenu (juce::PopupMenu menu, float minimumWidthRatio, int maxColumns, const juce::Rectangle<int>& editorArea,
                   juce::Button& button, juce::Component& parent);

    // Scale of a "Resize" item: 0.5 to 2.0 in steps of 0.1.
    [[nodiscard]] static float scaleOfResizeItem (int itemId);

    void clickLinkButton (int index);

protected:
    // Never shown; the link items click them. They carry no address, so they open nothing.
    std::array<juce::HyperlinkButton, 3> linkButtons;
    juce::SharedResourcePointer<QoCLAF_Base> menuLook;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (QoMainMenuHandler)
    JUCE_DECLARE_NON_COPYABLE (QoMainMenuHandler)
};
