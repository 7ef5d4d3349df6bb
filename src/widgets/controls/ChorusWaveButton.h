#pragma once

#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"
#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The modulation waveform of the chorus family: sine or triangle, or falling and
    rising ramps for the band-pass flanger. Its value spans 0 to 2 over two buttons, so
    a stored 2 lights the last one. */
class ChorusWaveButton : public QoTimedSelector
{
public:
    explicit ChorusWaveButton (bool vertical);
    ~ChorusWaveButton() override;

    // The band-pass flanger's ramps: "Down" and "Up", drawn as ramps.
    void setBbpFlag();

    static constexpr int numButtons = 2;

private:
    juce::SharedResourcePointer<QoCLAF_WaveformButton> look;
    juce::SharedResourcePointer<QoCLAF_BbpWaveformButton> rampLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChorusWaveButton)
};
