#include "panels/filter/Filter_MainPanel.h"

Filter_MainPanel::Filter_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree, QoParamAttacher&, FilterEngineData&)
{
    setInterceptsMouseClicks (false, false);
}
