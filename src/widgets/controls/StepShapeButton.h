#pragma once

#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The shape of one step of a step sequencer: flat on top, the three falling shapes
    below on the left and the three rising ones on the right. Its value spans 0 to 7
    over seven buttons, so a stored 7 lights the last one. */
class StepShapeButton : public QoTimedSelector
{
public:
    StepShapeButton();
    ~StepShapeButton() override;

    // Binds to the step's shape property and remembers the step.
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::Identifier id, int step);

    [[nodiscard]] int getStep() const noexcept { return step; }

    void resized() override;

    // Tells the step's editor which shape (always 0 to 6) the step now has: at once
    // after a click, and 150 ms after any change of the bound value.
    std::function<void (int step, int shape)> onStepShapeChanged;

    static constexpr int numButtons = 7;

private:
    void timerCallback (int timerId) override;
    void boundValueChanged() override;
    void indexClicked() override;
    void tellShape();

    juce::SharedResourcePointer<QoCLAF_ShapeButton> look;
    int step = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepShapeButton)
};
