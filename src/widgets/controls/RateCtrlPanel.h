#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "widgets/controls/ClockTypeButton.h"
#include "widgets/controls/QoModulatableKnob.h"

class QoParamAttacher;

/** The speed of a modulator or sequencer: synced to the host tempo as a note
    division with a clock type, or free in hertz. Both rate knobs share one place
    and one pair of modulation slots, so the rate's modulation survives switching
    modes. */
class RateCtrlPanel : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
{
public:
    explicit RateCtrlPanel (juce::Colour thumbColour);
    ~RateCtrlPanel() override;

    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head, bool syncDefault,
                        int divisionDefault, float maxRateHz, float freeRateDefault);
    void initall();
    void checkModListenerState();
    void setBgColor (juce::Colour);
    void setModThumbColor (juce::Colour);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The text a free-rate position v (0 .. 1) shows for a top rate of maxRateHz.
    static juce::String freeRateText (double v, double maxRateHz);

    static constexpr int numDivisions = 14;
    // The text a division index shows, with "T" or "D" for triplet or dotted
    // clocks.
    static juce::String divisionText (double v, int clockType);

    ClockTypeButton clockTypeButton { false };
    juce::TextButton syncButton;
    QoModulatableKnob syncRateKnob { 2 };
    QoModulatableKnob freeRateKnob { 2 };

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int) override;
    void setUpKnob (QoModulatableKnob& knob, const juce::String& name, juce::Colour thumbColour);

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncButtonLook;
    juce::Colour bgColor;
    juce::Value clockTypeValue;
    bool syncDefault = false;
    int divisionDefault = 0;
    float freeRateDefault = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateCtrlPanel)
};
