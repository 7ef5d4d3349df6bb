#pragma once

#include "data/ModDataHandler.h"
#include "engine/mod/TwodLfoShapeHelper.h"
#include "foundation/QoGuiBase.h"

/** The two-dimensional LFO's figure over a crosshair, drawn from the unit's figure,
    Shape and Size, with a marker at the engine's current X and Y that follows it
    every 60 ms while the display is showing and enabled. It takes no mouse input. */
class TwodLfoDispPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    TwodLfoDispPanel (ModDataHandler&, int unitIndex);
    ~TwodLfoDispPanel() override;

    // After a change of the figure, Shape or Size.
    void updateBaseShapePath();
    // The output marker, from the engine's display position.
    void updateCirclePath();

    [[nodiscard]] const juce::Path& getFigurePath() const noexcept { return figureShape.getPath(); }
    [[nodiscard]] const juce::Path& getMarkerPath() const noexcept { return marker.getPath(); }
    [[nodiscard]] juce::Rectangle<float> getFigureBounds() const noexcept { return figureBounds; }
    [[nodiscard]] juce::Point<float> getMarkerSize() const noexcept { return markerSize; }
    [[nodiscard]] float getFigureStroke() const noexcept { return figureStroke; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override;

    static constexpr int markerTimer = 0, showTimer = 1;

private:
    void timerCallback (int timerId) override;
    void handleDispTimer();
    [[nodiscard]] const TwodLfoData* record() const;

    ModDataHandler& modData;
    const int unitIndex;
    juce::SharedResourcePointer<TwodLfoShapeHelper> shapeHelper;
    juce::Rectangle<float> figureBounds;
    float figureInset = 1.0f;
    float figureStroke = 1.0f;
    juce::Point<float> markerSize;
    juce::DrawablePath frameShape, crossShape, figureShape, marker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoDispPanel)
};
