#pragma once

#include "panels/fx/FX_CurveDisplayPanel.h"

/** The wave folder's panel: drive, gain and mix knobs, high-pass and low-pass number
    boxes, and a display of a sine through the folder at the drive the unit publishes,
    polled only while the display can be seen. */
class FX_WavefolderPnl : public FX_CurveDisplayPanel, private juce::MultiTimer
{
public:
    static constexpr int pollMs = 60, watchMs = 800;

    FX_WavefolderPnl (FxId, FxDataHandler&);
    ~FX_WavefolderPnl() override;

    static const FxPanelDescription& description();

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    // The folding function as the curve reads it, through its 128-point table.
    [[nodiscard]] float fold (float a) const { return foldTable.processSample (a); }
    [[nodiscard]] float getShownDrive() const noexcept { return shownDispDrive; }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer); }

private:
    static constexpr int pollTimer = 0, watchTimer = 1;

    [[nodiscard]] juce::Path makeCurve (juce::Rectangle<float> area) const override;
    void writeOwnDefaults (const std::function<void (const juce::String&, double)>&) override;
    void timerCallback (int timerId) override;
    // The published drive; a value that is no finite number draws at 0.
    [[nodiscard]] float publishedDrive() const;

    float shownDispDrive = -1.0f;
    juce::dsp::LookupTableTransform<float> foldTable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_WavefolderPnl)
};
