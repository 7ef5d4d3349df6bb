#pragma once

#include "unit/editor/EditorRig.h"
#include "unit/editor/controls/EditorHostFixture.h"

// The real editor with one unit added to its modulation rack, as a user adds it.
template <typename Panel>
struct ModUnitPanelRig
{
    explicit ModUnitPanelRig (ModId unit)
    {
        // The rack rebuilds itself from the stored order once after opening.
        pump (Mod_CenterContent::firstRecallDelayMs + 100);
        content().addModule (unit, 0);
        pump (150); // the delayed power follow-up
        panel = dynamic_cast<Panel*> (content().findPanel (unit));
    }

    Mod_CenterContent& content() { return rig.mainPanel().modRackPanel.rackContent; }
    juce::ValueTree unitTree() { return panel->getUnitTree(); }
    juce::var value (const juce::String& suffix) { return unitTree()[panel->paramId (suffix)]; }
    void set (const juce::String& suffix, juce::var v) { unitTree().setProperty (panel->paramId (suffix), v, nullptr); }

    // A press or drag at a point of a component, as the mouse would deliver it.
    static juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at, now, 1, dragged };
    }

    // Saves the panel as a PNG in the build folder's snapshot directory, shown on the
    // desktop so that its displays draw their markers.
    void snapshot (const juce::String& name)
    {
        if (! rig.editor->isOnDesktop())
        {
            rig.editor->addToDesktop (0);
            rig.editor->setVisible (true);
        }
        pump (150);
        const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 2.0f);
        const auto file = juce::File (QO_SNAPSHOT_DIR).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    EditorRig rig;
    Panel* panel = nullptr;
};
