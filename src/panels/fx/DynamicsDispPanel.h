#pragma once

#include "data/fx/FxFieldTable.h"
#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

#include <vector>

class QoRackUnitPanelBase;

/** The compressor's and the gate's display: the unit's transfer curve over an 8 by 8
    plot with a dashed cross through its knee, a dot on the curve at the current level
    and a meter bar beside the plot. The two kinds differ only in the curve's shape, the
    level axis and what the bar shows. The meter is polled every 60 ms on the message
    thread, only while the display is showing, enabled and its panel not minimised. */
class DynamicsDispPanel : public juce::Component, private juce::MultiTimer
{
public:
    enum class Shape
    {
        compressor, // levels -60 .. +6 dB; the bar hangs the meter value from the top
        gate,       // levels -60 .. 0 dB; the bar rises with the level
    };

    // Where a unit's meter data lives: level samples (linear) appended under the lock,
    // and the meter value.
    struct Meter
    {
        std::vector<float>& levels;
        juce::CriticalSection& lock;
        const FxNumber& value;
    };

    static constexpr int pollMs = 60, superviseMs = 1000, redrawAfterResizeMs = 100, redrawAfterEnableMs = 10;

    DynamicsDispPanel (Shape, const QoRackUnitPanelBase& owner, Meter);
    ~DynamicsDispPanel() override;

    // The owner's threshold and ratio knob values (0 to 1): rebuilds the curve and the
    // knee cross; the dot follows at the next poll.
    void setThreshAndRatio (float threshold, float ratio);

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

    [[nodiscard]] juce::Rectangle<float> getPlot() const { return { plotX, plotY, plotW, plotH }; }
    [[nodiscard]] juce::Rectangle<float> getBarArea() const { return { barX, barY, barW, barLength }; }
    [[nodiscard]] float getHeldLevel() const noexcept { return heldLevel; }
    [[nodiscard]] float getHeldMeterValue() const noexcept { return heldMeter; }
    [[nodiscard]] float getSlope() const noexcept { return slope; }
    [[nodiscard]] float getLineWidth() const noexcept { return lineWidth; }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer); }
    [[nodiscard]] const juce::DrawablePath& getCurve() const noexcept { return curve; }
    [[nodiscard]] const juce::DrawablePath& getKneeCross() const noexcept { return knee; }
    [[nodiscard]] const juce::DrawablePath& getDot() const noexcept { return dot; }
    [[nodiscard]] const juce::DrawablePath& getBar() const noexcept { return bar; }

private:
    enum TimerId
    {
        redrawSoonTimer,
        pollTimer,
        superviseTimer,
    };

    void timerCallback (int timerId) override;
    void pollMeter();
    void createBgImg();
    void createDispImg();

    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    const Shape shape;
    const QoRackUnitPanelBase& owner;
    Meter meter;

    float plotX = 0.0f, plotY = 0.0f, plotW = 0.0f, plotH = 0.0f, dotSize = 0.0f;
    float frameX = 0.0f, frameY = 0.0f, frameW = 0.0f, frameH = 0.0f;
    float barX = 0.0f, barY = 0.0f, barW = 0.0f, barLength = 0.0f;
    bool redrawPending = false;
    juce::DrawablePath grid, curve, bar, knee, dot;
    float heldLevel = 0.0f, heldMeter = 0.0f;
    std::vector<float> samples;
    float threshold = 1.0f, slope = 1.0f, lineWidth = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsDispPanel)
};
