#pragma once

#include "support/IgnoreXErrors.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/controls/EditorHostFixture.h"

// A stand-in editor window on the (virtual) desktop, so the panels inside it are
// showing and their display timers run.
struct ShowingHost : FakeEditorHost
{
    ShowingHost()
    {
        ignoreXErrors();
        addToDesktop (0);
        setVisible (true);
    }
    ~ShowingHost() override { removeFromDesktop(); }
};
