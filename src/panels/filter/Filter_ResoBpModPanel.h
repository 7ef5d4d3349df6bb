#pragma once

#include "foundation/QoGuiBase.h"
#include "widgets/controls/FxModKnob.h"

class QoParamAttacher;

/** Two modulation slots that move all three 3BP bands at once, under a drawing that
    connects the three band sliders above to them. */
class Filter_ResoBpModPanel : public QoGuiBase
{
public:
    Filter_ResoBpModPanel();
    ~Filter_ResoBpModPanel() override;

    void prepareParams (juce::ValueTree filterTree, QoParamAttacher& attacher, juce::String head);
    void initall();
    void checkModListenerState();
    void resized() override;

    juce::DrawablePath diagram;
    std::array<FxModKnob, 2> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoBpModPanel)
};
