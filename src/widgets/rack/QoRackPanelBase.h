#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"

/** Base of the rack panels: a panel that shows unit panels in a viewport, stores its
    scroll position, and can show the unit-panel menu of the rack. */
class QoRackPanelBase : public QoGuiBase
{
public:
    enum MenuId
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        initializeId = 1004,
        deleteId = 1005
    };

    // Stores the current scroll position; the racks override it.
    virtual void updateViewPosFactor() {}

    // Shows the rack's panel menu next to target, sized from the editor around the panel.
    virtual void openPanelMenu (juce::Component* target);

    virtual juce::PopupMenu getMyPanelMenu (bool);

private:
    juce::SharedResourcePointer<QoCLAF_PopupMenu> menuLook;
};
