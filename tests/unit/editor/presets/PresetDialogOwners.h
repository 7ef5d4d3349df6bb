#pragma once

#include "panels/mod/Mod_GateSeqPanel.h"
#include "panels/mod/curveeditor/Shaper_AdvancedPanel.h"
#include "unit/editor/mod/ModRackRig.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "widgets/presets/NativePresetChoosers.h"

#include <functional>
#include <vector>

// The real editor in front with every owner of a preset file dialog in it: a unit of the
// modulation rack, the main presets and an expanded curve editor's preset bar. Each
// opens JUCE's dialog fitted inside the editor, whatever the desktop has.
struct PresetDialogOwners
{
    PresetDialogOwners()
    {
        rig().showInFront();
        rig().processor.modPresetFolderPath = folder.root.getFullPathName();
        rig().processor.modMainTree.appendChild (curveTree, nullptr);
        rig().editor->addChildComponent (curveEditor);
        curveEditor.prepareParams (curveTree, rig().processor.getParamAttacher());
    }

    EditorRig& rig() { return rack.rig; }

    // One way to open a window over the editor of any rig of this kind.
    struct Opener
    {
        const char* name;
        std::function<void (PresetDialogOwners&)> open;
    };

    static std::vector<Opener> dialogOpeners()
    {
        using Editor = QOVantorAudioProcessorEditor;
        return {
            // "Save" with no preset loaded asks for a name, as "Save as" does.
            { "unit save", [] (PresetDialogOwners& o) { o.unit.panelMenuHandler (UnitPresetManager::saveId); } },
            { "unit save as", [] (PresetDialogOwners& o) { o.unit.panelMenuHandler (UnitPresetManager::saveAsId); } },
            { "unit folder", [] (PresetDialogOwners& o) { o.unit.panelMenuHandler (UnitPresetManager::setFolderId); } },
            { "main save as", [] (PresetDialogOwners& o) { o.rig().editor->menuItemSelected (Editor::savePresetAsItem); } },
            { "main folder", [] (PresetDialogOwners& o) { o.rig().editor->menuItemSelected (Editor::setPresetFolderItem); } },
            { "curve editor save as", [] (PresetDialogOwners& o) { o.curveEditor.ctrlPanel.savePreset (EditorPresetFiles::saveAsCommand); } },
        };
    }

    const NativePresetChoosers::ScopedFittedDialogs fitted;
    TempFolder folder;
    ModRackRig rack;
    Mod_GateSeqPanel& unit = rack.add<Mod_GateSeqPanel> (ModIds::firstGateSeq);
    juce::ValueTree curveTree { "M_F0_" };
    Shaper_AdvancedPanel curveEditor { ModIds::firstShaper, rig().processor.getModData() };
};
