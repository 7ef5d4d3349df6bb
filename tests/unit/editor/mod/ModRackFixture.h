#pragma once

#include "panels/mod/Mod_UnitPanelBase.h"
#include "unit/editor/EditorRig.h"

// The real editor with units added to its modulation rack, as the rack's add menu
// would add them.
struct ModRackRig
{
    // On the desktop, so displays that poll only while showing do poll.
    ModRackRig()
    {
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
    }

    template <typename Panel>
    Panel& add (ModId unit)
    {
        content().addModule (unit, -1);
        pump (20);
        auto* panel = dynamic_cast<Panel*> (content().findPanel (unit));
        if (panel == nullptr)
            throw std::runtime_error ("no panel for unit " + std::to_string (unit));
        return *panel;
    }

    Mod_CenterContent& content() { return rig.mainPanel().modRackPanel.rackContent; }
    juce::UndoManager& undo() { return *rig.processor.getParamAttacher().paramUndoManager; }

    EditorRig rig;
};

// A unit preset as a file holds it: each property under the last two characters of its ID.
inline juce::ValueTree unitPresetOf (std::initializer_list<std::pair<const char*, juce::var>> values)
{
    juce::ValueTree preset ("Preset");
    for (const auto& [name, value] : values)
        preset.setProperty (name, value, nullptr);
    return preset;
}

inline void saveSnapshot (juce::Component& c, const juce::String& name)
{
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    const auto file = juce::File (QO_SNAPSHOT_DIR).getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}
