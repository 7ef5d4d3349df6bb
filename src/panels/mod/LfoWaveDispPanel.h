#pragma once

#include "dsp/LfoSharedTable.h"
#include "foundation/QoGuiBase.h"
#include "panels/mod/LfoDrawParams.h"

#include <array>

class ModDataHandler;

/** One cycle of the wave an LFO unit's settings produce, drawn from its panel's controls,
    and a dot that follows the running LFO along it. The dot polls the phase the engine
    publishes; it and the wave are computed on the message thread, and only while the
    display is showing and enabled. */
class LfoWaveDispPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    static constexpr int numPoints = 128;
    static constexpr int dotTimer = 0, watchdogTimer = 2, redrawTimer = 3;

    LfoWaveDispPanel (LfoDrawParamsSource& owner, ModDataHandler&, int unitIndex);
    ~LfoWaveDispPanel() override;

    // A redraw of the wave within 10 ms; repeated requests are drawn once.
    void requestRedraw() { startTimer (redrawTimer, 10); }
    void updatePath();
    void updateBgPath();

    [[nodiscard]] const std::array<float, numPoints>& getWaveValues() const noexcept { return waveValues; }
    [[nodiscard]] juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }
    [[nodiscard]] const juce::Path& getWavePath() const noexcept { return wavePath; }
    [[nodiscard]] juce::Path getDotPath() const { return dotDrawable.getPath(); }
    [[nodiscard]] bool showsCentreLine() const { return ! centreLineDrawable.getPath().isEmpty(); }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (dotTimer); }
    [[nodiscard]] float getDotRadius() const noexcept { return dotRadius; }

    void enablementChanged() override { handleDispTimer(); }
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void handleDispTimer();
    void timerCallback (int timerId) override;
    void updateDot();
    [[nodiscard]] bool recordIsBipolar() const;

    juce::SharedResourcePointer<LfoSharedTable> waveTables;
    juce::Rectangle<float> plotArea;
    juce::Path wavePath;
    juce::Colour unitColour;
    juce::Path framePath;
    juce::Path centreLinePath;
    juce::Colour frameColour;
    juce::Colour backgroundColour;
    juce::dsp::LookupTableTransform<float> saturation;
    juce::DrawablePath waveDrawable;
    juce::DrawablePath dotDrawable;
    LfoDrawParamsSource& owner;
    float lastDispPhase = 0.0f;
    int unitIndex;
    bool lastBipolar = false;
    juce::DrawablePath frameDrawable;
    juce::DrawablePath centreLineDrawable;
    juce::DrawableComposite background;
    ModDataHandler& modData;
    float dotRadius = 1.0f;
    std::array<float, numPoints> waveValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispPanel)
};
