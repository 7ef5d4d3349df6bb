#pragma once

#include "panels/fx/EqResponseDisplay.h"

struct TiltEqData;

/** The tilt equaliser's response with a yellow circle at the unit's centre (across)
    and tilt (up). A press or drag anywhere on the display hands its position, as
    centre and tilt from 0 to 1, to onPositionChosen; the circle follows once the
    values reach the unit's record. */
class TiltEqDispPanel : public EqResponseDisplay, private juce::AsyncUpdater
{
public:
    static const Style displayStyle;

    TiltEqDispPanel (const QoRackUnitPanelBase& owner, TiltEqData&);
    ~TiltEqDispPanel() override;

    // centre, tilt: the position of the last press or drag, collapsed to one call per update.
    std::function<void (float centre, float tilt)> onPositionChosen;

    void resized() override;
    void enablementChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // Rebuilds the circle from the record's centre and tilt.
    void drawPosCircle();
    [[nodiscard]] const juce::DrawablePath& getCircle() const noexcept { return circle; }
    [[nodiscard]] juce::Rectangle<float> getCircleBox() const noexcept { return circleBox; }

private:
    void curveRebuilt() override { drawPosCircle(); }
    void handleAsyncUpdate() override;

    const TiltEqData& record;
    juce::Rectangle<float> circleBox;
    juce::Point<float> pointer;
    bool hover = false;
    juce::DrawablePath circle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiltEqDispPanel)
};
