#pragma once

#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"
#include "widgets/controls/QoAsyncSelector.h"

/** The eight LFO waveforms as wave icons, in two rows of four, or two columns of four
    when vertical. An LFO panel sets onIndexChanged to redraw its display. */
class LFO_WaveformButton : public QoAsyncSelector
{
public:
    explicit LFO_WaveformButton (bool vertical);
    ~LFO_WaveformButton() override;

    void resized() override;

    static constexpr int numButtons = 8;
    static constexpr int perBand = 4;

private:
    juce::SharedResourcePointer<QoCLAF_WaveformButton> look;
    const bool vertical;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFO_WaveformButton)
};
