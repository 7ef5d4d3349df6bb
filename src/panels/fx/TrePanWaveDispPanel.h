#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

#include <array>

class FxDataHandler;
class QoRackUnitPanelBase;

/** Two cycles of the tremolo-pan's modulation wave, drawn from the unit's record: one
    curve at the start phase and one at the start phase plus the left-right offset,
    bent by the shape and narrowed towards the middle by the depth.

    It polls the record on the message thread only while it is showing, enabled and its
    panel is not minimised; a record value that differs from the one drawn, or the
    record's redraw flag, rebuilds the curves. Values a loaded state can put out of
    range are held to theirs: the wave index to the four tables, depth, shape and both
    phases to 0..1, and anything not finite to the bottom of its range. */
class TrePanWaveDispPanel : public juce::Component, private juce::MultiTimer
{
public:
    TrePanWaveDispPanel (const QoRackUnitPanelBase& owner, FxDataHandler&);
    ~TrePanWaveDispPanel() override;

    // Reads the record and rebuilds both curves; nothing while disabled or too small.
    void createWavePath();
    // Starts or stops polling to match whether the display can be seen.
    void updatePolling();

    [[nodiscard]] const juce::Path& getStartCurve() const noexcept { return startCurve; }
    [[nodiscard]] const juce::Path& getOffsetCurve() const noexcept { return offsetCurve; }
    [[nodiscard]] juce::Rectangle<float> getDrawingArea() const noexcept { return drawing; }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer); }

    // The wave of table index (held to 0..3) at phase x in 0..1.
    [[nodiscard]] float waveAt (int index, float x) const;

    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int pollTimer = 0, rebuildTimer = 1, repaintTimer = 2, superviseTimer = 3;
    static constexpr int pollMs = 60, repaintDelayMs = 50, superviseMs = 1000;
    static constexpr int numWaves = 4, numPoints = 128;

private:
    // What a pair of curves is drawn from, each value held to its range.
    struct Shape
    {
        int wave = 0;
        float depth = 1.0f, shape = 0.0f, start = 0.0f, offset = 0.0f;
        bool operator!= (const Shape& o) const { return wave != o.wave || depth != o.depth || shape != o.shape || start != o.start || offset != o.offset; }
    };

    // Follows the visibility of the display and of every parent.
    struct ShowingWatcher : juce::ComponentMovementWatcher
    {
        explicit ShowingWatcher (TrePanWaveDispPanel& d) : juce::ComponentMovementWatcher (&d), display (d) {}
        using juce::ComponentMovementWatcher::componentMovedOrResized;
        using juce::ComponentMovementWatcher::componentVisibilityChanged;
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override {}
        void componentVisibilityChanged() override { display.updatePolling(); }
        TrePanWaveDispPanel& display;
    };

    [[nodiscard]] Shape readRecord() const;
    [[nodiscard]] bool isLive() const;
    void buildCurve (juce::Path& curve, float phaseOffset, float bend, juce::Rectangle<float> fit) const;
    void timerCallback (int timerId) override;

    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    std::array<juce::dsp::LookupTableTransform<float>, numWaves> tables;
    juce::Rectangle<float> drawing;
    bool dataChanged = false, pathDirty = true, repaintPending = false;
    juce::Colour background;
    Shape shown;
    juce::Path offsetCurve, startCurve;
    FxDataHandler& fxData;
    const QoRackUnitPanelBase& owner;
    ShowingWatcher watcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveDispPanel)
};
