#pragma once

#include "panels/fx/FX_EqPanel.h"
#include "panels/fx/TiltEqDispPanel.h"

/** The tilt equaliser's panel: its response display on top (a press or drag there sets
    Center and Tilt), high-pass and low-pass number boxes in a strip below it, and the
    Center, Tilt and Q knobs at the bottom. */
class FX_TiltEqPnl : public FX_EqPanel
{
public:
    FX_TiltEqPnl (FxId, FxDataHandler&);
    ~FX_TiltEqPnl() override;

    static const FxPanelDescription& description();

    // Sets the Center and Tilt knobs as an edit by the user would.
    void setCfReso (std::pair<float, float> centreAndTilt);

    [[nodiscard]] TiltEqDispPanel& getDisplay() noexcept { return static_cast<TiltEqDispPanel&> (*display); }

private:
    void layOutControls (juce::Rectangle<int> area) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TiltEqPnl)
};
