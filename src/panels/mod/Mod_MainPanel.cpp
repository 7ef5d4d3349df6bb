#include "panels/mod/Mod_MainPanel.h"

Mod_MainPanel::Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree, ModDataHandler&, QoParamAttacher&)
{
    setInterceptsMouseClicks (false, false);
}
