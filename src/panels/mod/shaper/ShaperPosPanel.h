#pragma once

#include "foundation/QoGuiBase.h"

class ModDataHandler;

/** The thin bar under a shaper's curve that grows with the engine's play position in
    its cycle. It polls the position every 55 ms while it is showing and enabled; a slow
    timer re-checks that once a second and shows or hides the bar itself. */
class ShaperPosPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    ShaperPosPanel (ModDataHandler&, int unitIndex);
    ~ShaperPosPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }

    // Redraws from the published position when it moved.
    void updateBar();

    [[nodiscard]] bool isPolling() const { return isTimerRunning (pollTimer); }
    [[nodiscard]] const juce::DrawablePath& getBarPath() const { return barPath; }
    [[nodiscard]] juce::Rectangle<float> getBarArea() const { return barArea; }

    static constexpr int pollIntervalMs = 55, checkIntervalMs = 1000;

private:
    enum TimerId
    {
        pollTimer,
        checkTimer
    };

    void handleDispTimer();
    void timerCallback (int timerId) override;

    const int unitIndex;
    bool active = false;
    juce::Rectangle<float> barArea;
    juce::DrawablePath barPath;
    float lastPos = 0.0f;
    ModDataHandler& modData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPosPanel)
};
