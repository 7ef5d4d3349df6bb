#pragma once

#include "panels/fx/DynamicsDispPanel.h"
#include "panels/fx/FX_TablePanel.h"

/** What the compressor's and the gate's panels share: the threshold ("c0") and ratio
    ("d0") knobs drive the curve of a dynamics display, which sits in a dark box above
    a second box holding the attack and release number boxes. The curve follows every
    change of either knob, edits and undo, presets or loads alike. */
class FX_DynamicsPanel : public FX_TablePanel
{
public:
    static constexpr int firstCurveDelayMs = 500;

    // Times and ratios run along the 20:1 exponential curve.
    static constexpr UnitValueText attackText = UnitValueText::curveTable (499.6, 1.0, " ms");
    static constexpr UnitValueText releaseText = UnitValueText::curveTable (1191.5, 10.0, " ms");

    ~FX_DynamicsPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    [[nodiscard]] DynamicsDispPanel& getDisplay() noexcept { return display; }

protected:
    // attackKey, releaseKey: the number boxes laid out under the display.
    FX_DynamicsPanel (FxId, FxDataHandler&, const FxPanelDescription&, DynamicsDispPanel::Shape, DynamicsDispPanel::Meter, const char* attackKey,
                      const char* releaseKey);

    // The body inset by 1 % of its height at the sides and 3 % at the top and bottom.
    [[nodiscard]] juce::Rectangle<int> innerArea() const;
    // The dark boxes: the display's, with the display inset in it, and the times' below.
    void placeBoxes (juce::Rectangle<int> displayBox, juce::Rectangle<int> timesBox, int sideInset);
    // A column of knob cells of the given width over the inner area's height.
    struct KnobCells
    {
        int height, caption, captionGap, firstTop, secondTop;
    };
    [[nodiscard]] static KnobCells knobCells (int innerHeight, int innerTop);
    void placeKnob (const char* key, int x, int top, int width, const KnobCells&);

private:
    void powerChanged (bool on) override;
    void redrawCurve();

    struct CurveFollower : juce::Value::Listener
    {
        explicit CurveFollower (FX_DynamicsPanel& p) : panel (p) {}
        void valueChanged (juce::Value&) override { panel.redrawCurve(); }
        FX_DynamicsPanel& panel;
    };

    const char* const timeKeys[2];
    juce::DrawablePath boxes;
    DynamicsDispPanel display;
    juce::Value thresholdValue, ratioValue;
    CurveFollower follower { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DynamicsPanel)
};
