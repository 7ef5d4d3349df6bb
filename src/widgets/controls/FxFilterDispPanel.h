#pragma once

#include "data/FxDataHandler.h"
#include "foundation/QoGuiBase.h"

/** The magnitude response of one effect filter (biquad, ladder or filter delay) with a
    handle that sets the filter's frequency and its second control. It polls the
    filter's coefficients from the data handler and draws the curve on the message
    thread, only while it is showing and enabled. */
class FxFilterDispPanel : public QoGuiBase, private juce::MultiTimer, private juce::AsyncUpdater
{
public:
    enum Kind
    {
        biquad = 0,
        ladder = 1,
        filterDelay = 2
    };

    static constexpr int numPoints = 96;
    static constexpr double displayRate = 44100.0;

    FxFilterDispPanel (int kind, FxDataHandler&);
    ~FxFilterDispPanel() override;

    // Builds the frame and the log-frequency grid.
    void setColorMode (int);
    // Rebuilds the curve at the next draw tick.
    void forceToRepaint() { dirty = true; }

    // The handle moved to (frequency, second control), both 0 .. 1: the owning panel's
    // setCfReso (Q or gain of the biquad, resonance of the ladder, width of the delay).
    std::function<void (float frequency, float second)> onHandleMoved;

    [[nodiscard]] const juce::Path& getCurvePath() const noexcept { return curve; }
    [[nodiscard]] const juce::Path& getHandlePath() const noexcept { return handle.getPath(); }
    [[nodiscard]] float getLineThickness() const noexcept { return thickness; }
    // Height fraction (of 1.2 x the inner height) of a magnitude.
    [[nodiscard]] static float heightFraction (int kind, double magnitude);

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void visibilityChanged() override { followShowing(); }
    void parentHierarchyChanged() override { followShowing(); }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr int pollTimer = 0, drawTimer = 1, switchTimer = 2;

private:
    void timerCallback (int timerId) override;
    void handleAsyncUpdate() override;
    void followShowing();
    void poll();
    void rebuildCurve();
    void drawHandle();
    [[nodiscard]] juce::Point<float> handleValues() const;
    [[nodiscard]] const FxDisplayCoefs* coefsOfKind() const;
    [[nodiscard]] std::atomic<bool>* flagOfKind() const;
    // The magnitudes of a coefficient set at the curve's frequencies; false when the set
    // describes no filter (an a0 of zero or below the normal range) or anything on the
    // way is not finite.
    bool responseOf (const std::array<float, 6>&);

    const int kind;
    FxDataHandler& fxData;
    const juce::Colour responseColour, handleColour { 0xfffaca55 };
    bool dirty = false;
    // The set last taken from the unit, and the last one that made a curve.
    std::array<float, 6> coefs {}, drawnCoefs {};
    std::array<double, numPoints> frequencies {}, magnitudes {};
    juce::Path curve;
    juce::Rectangle<float> handleArea;
    bool hovering = false;
    float thickness = 1.0f;
    juce::Point<int> dragPos;

    juce::DrawablePath zeroLine, frame, fineGrid, boldGrid, frameOutline, response, handle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFilterDispPanel)
};
