#pragma once

#include "support/IgnoreXErrors.h"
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

// The build folder keeps the snapshots, wherever the test binary is run from.
inline void saveModPanelSnapshot (juce::Component& c, const juce::String& name)
{
    const auto file = juce::File (QO_SNAPSHOT_DIR).getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (c.createComponentSnapshot (c.getLocalBounds(), true, 2.0f), stream);
}
