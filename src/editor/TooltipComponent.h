#pragma once

#include <JuceHeader.h>

/** One line that shows the tooltip of the component under the mouse pointer, or nothing.
    It polls the pointer only while it is showing and the main input source can hover. */
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    static constexpr int pollMs = 123;

    TooltipComponent();
    ~TooltipComponent() override;

    // The tooltip of `component` when it has one and no modal component blocks it.
    virtual juce::String getTipFor (juce::Component* component);

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;
    void updatePolling();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
