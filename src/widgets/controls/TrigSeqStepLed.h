#pragma once

#include "data/GateCtrlSeqData.h"
#include "foundation/QoVantor_ColorTheme.h"

/** 32 dim step LEDs with one bright LED over the control sequencer's current step,
    shown while the sequencer's master switch is on. A slow timer follows the switch
    and whether the strip is showing; the fast one that follows the step runs only
    while both hold. */
class TrigSeqStepLed : public juce::Component, private juce::MultiTimer
{
public:
    static constexpr int numLeds = 32;

    explicit TrigSeqStepLed (GateCtrlSeqData&);
    ~TrigSeqStepLed() override;

    void setLedBgColor (juce::Colour);

    [[nodiscard]] const juce::RectangleList<float>& getLedRects() const noexcept { return ledRects; }
    [[nodiscard]] const juce::Path& getActivePath() const noexcept { return activeLed.getPath(); }
    [[nodiscard]] int getShownStep() const noexcept { return shownStep; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { followSwitch(); }

    static constexpr int stepTimer = 0, switchTimer = 1;

private:
    void timerCallback (int timerId) override;
    void followSwitch();
    void followStep();
    void clearActive();

    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    GateCtrlSeqData& seqData;
    juce::RectangleList<float> ledRects;
    int shownStep = -1;
    juce::DrawablePath bgLeds, activeLed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqStepLed)
};
