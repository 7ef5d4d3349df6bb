#pragma once

#include "panels/fx/EqResponseDisplay.h"
#include "panels/fx/FX_TablePanel.h"

/** What the equaliser panels share: the response display on a dark plate at the top, a
    dark strip under it with the high-pass box at its left end and the low-pass box at
    its right end (each after its caption), and the panel's own controls below. The
    display hides while the unit is off. */
class FX_EqPanel : public FX_TablePanel
{
public:
    // Shares of the inner height (display), of the plate (strip) and of the strip's
    // inner width (each cut-off group).
    struct Shares
    {
        float display, strip, cutOffGroup;
    };

    ~FX_EqPanel() override;

    /** The strip's cut-off boxes, as the panels' control tables list them. */
    static UnitControl highPassBox (const char* key, UnitValueText text);
    static UnitControl lowPassBox (const char* key, UnitValueText text);

protected:
    using MakeDisplay = std::function<std::unique_ptr<EqResponseDisplay> (const QoRackUnitPanelBase& owner)>;

    FX_EqPanel (FxId, FxDataHandler&, const FxPanelDescription&, Shares, const char* highPassKey, const char* lowPassKey, const MakeDisplay&);

    // The area below the strip and its gap.
    virtual void layOutControls (juce::Rectangle<int> area) = 0;

    std::unique_ptr<EqResponseDisplay> display;

private:
    void layOutBody (juce::Rectangle<int> inner) override;
    void powerChanged (bool on) override { display->setVisible (on); }

    const Shares shares;
    const char* const cutOffKeys[2];
    juce::DrawablePath plates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_EqPanel)
};
