#pragma once

#include "foundation/QoGuiBase.h"

#include <vector>

class FilterEngineData;

/** The SVF's live response: the magnitude of the biquad the engine publishes, drawn at
    80 log-spaced frequencies from 10 Hz to 20 kHz, and a handle at the current cutoff
    (across) and resonance (up). A click or drag anywhere sets both. The engine's
    coefficients are polled on message-thread timers only while the display shows and
    is enabled; the curve is rebuilt in the timer callback itself. */
class Filter_SvfDispPanel : public QoGuiBase, private juce::MultiTimer, private juce::AsyncUpdater
{
public:
    explicit Filter_SvfDispPanel (FilterEngineData& data);
    ~Filter_SvfDispPanel() override;

    void forceToRepaint();
    void createPath();
    void drawPosCircle();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    // Cutoff and resonance (0 to 1 each) that a press at p sets.
    [[nodiscard]] std::pair<float, float> cutoffResoAt (juce::Point<float> p) const;
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer) || isTimerRunning (redrawTimer); }
    [[nodiscard]] float getStrokeThickness() const noexcept { return thickness; }

    static constexpr int numPoints = 80;

    juce::DrawablePath curve, handle;

private:
    enum
    {
        pollTimer,
        redrawTimer,
        superviseTimer
    };

    void timerCallback (int timerId) override;
    void handleAsyncUpdate() override;
    void takeCoefficients();

    FilterEngineData& data;
    float w = 0.0f, h = 0.0f;
    float thickness = 1.0f, diameter = 0.0f;
    juce::Point<float> handleCorner;
    juce::Point<float> lastPress;
    bool hovering = false;
    bool redrawPending = false;
    std::vector<float> coefs;
    std::vector<double> frequencies, magnitudes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfDispPanel)
};
