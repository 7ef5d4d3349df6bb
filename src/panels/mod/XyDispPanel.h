#pragma once

#include "data/ModDataHandler.h"
#include "foundation/QoGuiBase.h"

/** The XY unit's pad: a square field with a crosshair where a press or drag picks X
    and Y, a marker at the set position and one at the unit's output after
    modulation, which follows the engine every 60 ms while the pad is showing and
    enabled. */
class XyDispPanel : public QoGuiBase, private juce::MultiTimer, private juce::AsyncUpdater
{
public:
    XyDispPanel (ModDataHandler&, int unitIndex);
    ~XyDispPanel() override;

    // Redraws the set marker from the unit's stored X and Y.
    void drawPosCircle();
    // The output marker, from the engine's display position.
    void updatePath();

    // A press or drag picked (x, y), both 0 .. 1 with y up: the panel writes them.
    std::function<void (float x, float y)> onPositionPicked;

    [[nodiscard]] const juce::Path& getSetMarkerPath() const noexcept { return setMarker.getPath(); }
    [[nodiscard]] const juce::Path& getOutMarkerPath() const noexcept { return outMarker.getPath(); }
    [[nodiscard]] bool isSetMarkerShown() const noexcept { return setMarker.isVisible(); }
    [[nodiscard]] bool isOutMarkerShown() const noexcept { return outMarker.isVisible(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }

    static constexpr int pathTimer = 0, showTimer = 1;

private:
    void timerCallback (int timerId) override;
    void handleAsyncUpdate() override;
    void handleDispTimer();
    void followShowing();
    void updateBgPath();
    [[nodiscard]] const XyData* record() const;
    // The marker ellipse with its top-left clamped into the pad.
    [[nodiscard]] juce::Path markerAt (juce::Point<float> topLeft, juce::Point<float> size) const;

    ModDataHandler& modData;
    const int unitIndex;
    juce::Point<float> setMarkerSize, outMarkerSize, setMarkerPos;
    juce::Point<float> lastOutPos;
    bool outPathDirty = false;
    bool displayShown = false;
    bool hoveringSetMarker = false;
    juce::Point<float> mousePos;
    const juce::Colour baseColour;
    juce::Path framePath, crossPath;
    juce::DrawablePath frameShape, crossShape, outMarker, setMarker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XyDispPanel)
};
