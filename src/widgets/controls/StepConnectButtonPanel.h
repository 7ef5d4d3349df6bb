#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"

class QoParamAttacher;

/** The 15 join toggles of the expanded step editor; toggle k sits over step k + 1 and
    joins it to step k. */
class StepConnectButtonPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    static constexpr int numToggles = 15;

    StepConnectButtonPanel();
    ~StepConnectButtonPanel() override;

    // Binds toggle k to head + "q0" .. "q9", "r0" .. "r4" (default off, with undo).
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head);
    [[nodiscard]] std::array<bool, numToggles> getStates() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::TextButton, numToggles> toggles;

private:
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<QoCLAF_LfoButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepConnectButtonPanel)
};
