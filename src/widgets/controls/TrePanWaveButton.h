#pragma once

#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"
#include "widgets/controls/QoTimedSelector.h"

/** The tremolo-pan waveform: "Sin", "Tri", "ExpLog" and "Down" as wave icons in a two by
    two grid, index 0 to 3 in reading order. */
class TrePanWaveButton : public QoTimedSelector
{
public:
    TrePanWaveButton();
    ~TrePanWaveButton() override;

    void resized() override;

    static constexpr int numButtons = 4;

private:
    juce::SharedResourcePointer<QoCLAF_WaveformButton2> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveButton)
};
