#pragma once

#include "foundation/QoGuiBase.h"
#include "widgets/controls/StepShapeButton.h"

class QoParamAttacher;

/** One shape selector per step of the expanded step editor, under the step bars. */
class StepShapeMenuPanel : public QoGuiBase
{
public:
    static constexpr int numSteps = 16;

    StepShapeMenuPanel();

    // Binds selector k to head + "s0" .. "s9", "t0" .. "t5".
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head);
    [[nodiscard]] int getStepShapeVal (int step) const;
    void getStepShapeVals (std::array<int, numSteps>& shapes) const;
    // A step joined to the one before it has no shape of its own: its selector hides.
    void setStepConnectStates (std::array<bool, numSteps - 1> joins);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<StepShapeButton, numSteps> selectors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepShapeMenuPanel)
};
