#pragma once

#include "foundation/QoGuiBase.h"

class FilterEngineData;

/** The 3BP's live picture: three band-pass curves, numbered 1 to 3, standing at the
    bands' momentary positions in the frequency range, shaped by the momentary
    resonance. The 64 curve shapes are computed once; a redraw only places, scales and
    strokes three of them, in the timer callback on the message thread, and only while
    the panel shows, is enabled and the engine published something new. */
class ResoDispPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    explicit ResoDispPanel (FilterEngineData& data);
    ~ResoDispPanel() override;

    void forceToRepaint() { repaintPending = true; }
    void createBpPath();
    void updatePath();
    void updateBgPath();

    void resized() override;
    void enablementChanged() override;

    // The curve shape of a resonance value (0 to 1): 0 to 63.
    static int shapeIndexFor (float resonance);
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer) || isTimerRunning (redrawTimer); }
    // Whatever the engine published has been taken and drawn.
    [[nodiscard]] bool hasDrawnLatest() const;

    static constexpr int numShapes = 64, numBands = 3;

    juce::DrawablePath bands;

private:
    enum
    {
        pollTimer,
        redrawTimer,
        superviseTimer
    };

    void timerCallback (int timerId) override;
    void takeDisplayValues();

    FilterEngineData& data;
    juce::Path background;
    std::array<juce::Path, numShapes> shapes;
    std::array<juce::Path, numBands> digits;
    bool repaintPending = false;
    float drawingWidth = 0.0f;
    juce::Rectangle<float> bandBox, digitBox;
    // Resonance, then bands 3, 2 and 1, as the engine publishes them.
    std::array<float, 4> shown { 0.0f, 0.66f, 0.5f, 0.33f };
    juce::DrawableComposite backdrop;
    juce::DrawablePath backdropFill, backdropOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResoDispPanel)
};
