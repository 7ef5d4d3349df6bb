#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

#include <optional>

class FX_UnitPanelBase;
class FxDataHandler;

/** The lo-fi panel's picture: one cycle of a sine drawn as a staircase, held in time as
    the unit's reduced sample rate holds a signal and quantised to its number of levels,
    on a ruled ground. It polls the pair the unit publishes in FxDataHandler, and only
    while it can be seen: shown, enabled and its panel open. */
class LofiDispPanel : public juce::Component, private juce::MultiTimer
{
public:
    static constexpr int pollMs = 50, firstDrawMs = 1800, watchMs = 1000;
    // Rates beyond this draw as it does (a hold of one point): the pictures are the same
    // and the hold step stays far from overflowing.
    static constexpr int drawnRateLimit = 44100;

    LofiDispPanel (const FX_UnitPanelBase& owner, FxDataHandler&);
    ~LofiDispPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    [[nodiscard]] juce::Path getWavePath() const { return wave.getPath(); }
    [[nodiscard]] juce::Path getGridPath() const { return grid.getPath(); }
    [[nodiscard]] bool isWaveShown() const { return wave.isVisible(); }
    [[nodiscard]] std::pair<int, int> getShownPair() const noexcept { return shown; }
    [[nodiscard]] float getLineThickness() const noexcept { return lineThickness; }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer) && isTimerRunning (drawTimer); }

    // The staircase's points for (sample rate, levels) in the bounds, before stroking;
    // empty when the bounds have no height to fit it into.
    [[nodiscard]] std::optional<juce::Path> makeStaircase (juce::Rectangle<float> bounds, int sampleRate, int levels) const;

private:
    static constexpr int pollTimer = 0, drawTimer = 1, firstDrawTimer = 2, watchTimer = 3;

    void timerCallback (int timerId) override;
    // Polls while the display can be seen, and stops polling when it cannot.
    void watch();
    void poll();
    void createBgImg();
    void createImg (std::pair<int, int> pair);

    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    const FX_UnitPanelBase& owner;
    FxDataHandler& fxData;
    bool forceUpdate = false, redraw = false;
    float lineThickness = 1.0f;
    juce::DrawablePath grid, wave;
    std::pair<int, int> shown { 44100, 65535 };
    // 1 - (sin (2 pi u) + 1) / 2 over 0 .. 1.
    juce::dsp::LookupTableTransform<float> sine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LofiDispPanel)
};
