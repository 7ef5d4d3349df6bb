#pragma once

#include "editor/QoGuiBase.h"

class ModDataHandler;
class QoParamAttacher;

// The modulation rack's zone of the editor. For now an empty panel of the zone's size;
// the main panel and the editor already call the hooks below at the moments they are needed.
class Mod_MainPanel : public QoGuiBase
{
public:
    Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree modMainTree, ModDataHandler&, QoParamAttacher&);

    // After a state load: the rack rebuilds its unit panels from the loaded order.
    void presetChanged() {}
    // "Initialize All Param Values": every unit leaves the rack.
    void deleteAllUnits() {}
    // After an undo or redo: the unit panels follow the restored state.
    void undoRedoTriggered() {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MainPanel)
};
