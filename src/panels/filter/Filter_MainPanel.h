#pragma once

#include "editor/QoGuiBase.h"

class FilterEngineData;
class QoParamAttacher;

// The main filter's zone of the editor. For now an empty panel of the zone's size; the
// main panel already calls the hooks below at the moments they are needed.
class Filter_MainPanel : public QoGuiBase
{
public:
    Filter_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree filterMainTree, QoParamAttacher&, FilterEngineData&);

    void presetChanged() {}
    void initall() {}
    void loadMainFilterStateFromVt (juce::ValueTree) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainPanel)
};
