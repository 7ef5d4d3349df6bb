#pragma once

#include "foundation/QoGuiBase.h"

class ModDataHandler;

/** The recent output of a modulation unit as a trace sweeping left to right across a
    small framed plot, one point per 55 ms update and 127 updates (about 7 s) a sweep,
    then again from the left edge. Subclasses say where the unit publishes its value.
    Everything runs on the message thread, and the update timer only while the display
    is showing and enabled; a 1 s watchdog catches changes no hook reports. */
class ModSweepDispPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    static constexpr int updateTimer = 0, watchdogTimer = 1;
    static constexpr float sweepStep = 1.0f / 128.0f;

    ~ModSweepDispPanel() override;

    // One update: take the unit's value if it is new and extend (or restart) the trace.
    void updatePath();
    void updateBgPath();

    [[nodiscard]] const juce::Path& getTracePath() const noexcept { return tracePath; }
    [[nodiscard]] juce::Rectangle<float> getPlotRect() const noexcept { return plotRect; }
    [[nodiscard]] float getSweepPosition() const noexcept { return sweepPosition; }
    [[nodiscard]] bool isLive() const noexcept { return live; }
    [[nodiscard]] bool isPolling() const { return isTimerRunning (updateTimer); }
    [[nodiscard]] bool showsCentreLine() const { return ! centreLineDrawable.getPath().isEmpty(); }
    [[nodiscard]] bool showsTrace() const { return traceDrawable.isVisible(); }

    void visibilityChanged() override { checkActivity(); }
    void parentHierarchyChanged() override { checkActivity(); }
    void enablementChanged() override { checkActivity(); }
    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    ModSweepDispPanel (ModDataHandler&, juce::Colour unitColour);

    // True with the unit's value (0 bottom .. 1 top) when the engine published a new one.
    virtual bool readNewValue (float& value) = 0;
    // A bipolar unit shows a centre line.
    [[nodiscard]] virtual bool unitIsBipolar() const { return false; }

    ModDataHandler& modData;

private:
    void checkActivity();
    void timerCallback (int timerId) override;
    void extendTrace();

    juce::Colour displayColour;
    juce::Colour backgroundColour;
    juce::Path tracePath;
    juce::Path framePath;
    juce::Path centreLinePath;
    juce::Rectangle<float> frameRect;
    juce::Rectangle<float> plotRect;
    float sweepPosition = 0.0f;
    float currentValue = 1.0f;
    bool live = false;
    bool restartRequested = false;
    bool active = false;
    bool lastBipolar = false;

    juce::DrawablePath frameDrawable;
    juce::DrawablePath centreLineDrawable;
    juce::DrawableComposite background;
    juce::DrawablePath traceDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSweepDispPanel)
};
