#pragma once

#include "LfoWavePath.h"
#include "QoButtonLook.h"

/** Waveform selector buttons: the button text is a key whose position in waveNames
    selects the wave icon stroked on the button. */
class QoCLAF_WaveformButton : public QoCLAF_Base
{
public:
    QoCLAF_WaveformButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    static float lineWidthFor (int height);
    // The keys this look knows, in icon order.
    [[nodiscard]] const juce::StringArray& getWaveNames() const noexcept { return waveNames; }

protected:
    QoCLAF_WaveformButton (juce::StringArray names, bool outlineFromProperty);

    // The icon for a key, in design coordinates; a key not in the list gets icon 0.
    virtual juce::Path iconFor (int position, juce::Rectangle<float> area) const;

    juce::SharedResourcePointer<LfoWavePath> wavePath;
    float iconLineWidth = 1.0f;
    juce::StringArray waveNames;

private:
    bool outlineFromProperty;
};

/** The four-way selector variant: an outline from "outlinecolor" and the ramps swapped. */
class QoCLAF_WaveformButton2 : public QoCLAF_WaveformButton
{
public:
    QoCLAF_WaveformButton2();

protected:
    juce::Path iconFor (int position, juce::Rectangle<float> area) const override;
};
