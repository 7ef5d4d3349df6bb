#pragma once

#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/FxFilterDispPanel.h"
#include "widgets/controls/FxFilterModeButton.h"

/** What the biquad and ladder panels share: the response display with its handle on top,
    the filter-type row under it and three captioned knobs at the bottom. The display
    shows only while the unit is on; dragging its handle sets the knobs. The table's
    "f0" row is the type row. */
class FX_FilterUnitPanel : public FX_TablePanel
{
public:
    ~FX_FilterUnitPanel() override;

    // The display's handle moved to (frequency, second control), both 0 .. 1.
    virtual void setCfReso (std::pair<float, float> values) = 0;

    [[nodiscard]] FxFilterDispPanel& getDisplay() noexcept { return filterDisp; }
    [[nodiscard]] FxFilterModeButton& getModeButton() noexcept { return *modeButton; }
    [[nodiscard]] const juce::Path& getBoxesPath() const noexcept { return bgPath.getPath(); }

protected:
    FX_FilterUnitPanel (FxId, FxDataHandler&, const FxPanelDescription&, FxFilterDispPanel::Kind, std::unique_ptr<FxFilterModeButton>);

    // The type band's box; the selector fills it unless a panel shares the band.
    virtual void layOutTypeBand (juce::Rectangle<int> box, int displayHeight, juce::Path& boxes);
    void powerChanged (bool on) override;
    // Sets a knob's value as a turn would, with undo.
    void setKnob (const char* key, float value);

    const std::unique_ptr<FxFilterModeButton> modeButton;

private:
    void layOutBody (juce::Rectangle<int> inner) override;
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;

    juce::DrawablePath bgPath;
    FxFilterDispPanel filterDisp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FilterUnitPanel)
};
