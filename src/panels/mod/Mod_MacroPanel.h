#pragma once

#include "panels/mod/MacroUnitPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"

#include <array>

/** The panel of one macro unit (four macros): one to four macro controls side by side,
    buttons that show one more or one fewer, and a width that grows with their number.
    The unit itself has no power switch and no drag handle: each macro has its own. */
class Mod_MacroPanel : public Mod_UnitPanelBase
{
public:
    static constexpr int numMacros = 4;

    Mod_MacroPanel (ModId, ModDataHandler&);
    ~Mod_MacroPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void initialize() override;
    [[nodiscard]] float getWidthFactor() const override;
    void onoffButtonStateChange() override {}
    void valueChanged (juce::Value&) override;

    // One macro more (add) or fewer, within one to four.
    void addDelButtonClicked (bool add);
    // Macros shown minus one, 0 .. 3.
    [[nodiscard]] int getCount() const { return juce::jlimit (0, numMacros - 1, (int) countHolder.getValue()); }

    void resized() override;

    std::array<MacroUnitPanel, numMacros> macros;
    juce::ShapeButton addButton, deleteButton;

private:
    void relayoutRack();

    const int unitIndex;
    std::array<juce::String, numMacros> macroHeads;
    juce::Slider countHolder;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Mod_MacroPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MacroPanel)
};
