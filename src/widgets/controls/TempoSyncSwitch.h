#pragma once

#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/UnitValueText.h"

/** A time or rate that runs free or synced to the host tempo. The sync toggle's value
    shows either the free control or the division control with its clock-type selector,
    whatever changed it (a click, undo, a preset or state load). The division shows its
    name with the clock type's "T" or "D", refreshed shortly after sync turns on and after
    each mirror of the selector, which its parent forwards from the selector's command
    message. The panel keeps the controls; this keeps them in step. */
class TempoSyncSwitch : private juce::Value::Listener, private juce::Timer
{
public:
    static constexpr int syncRefreshMs = 150, clockTypeRefreshMs = 100;

    struct Controls
    {
        juce::Button& sync;
        juce::Component& free;
        juce::Component& synced;
        juce::Slider& division;
        ClockTypeButton2& clockType;
    };

    TempoSyncSwitch (Controls, UnitValueText divisionText);
    ~TempoSyncSwitch() override;

    // After the controls are bound: the division text reads the clock type, and the swap
    // follows the sync toggle from now on.
    void attach();
    // Shows the synced or the free controls by the sync toggle's value.
    void showSyncedOrFree();
    // The parent's handler of the selector's command message; true when it was that one.
    bool handleCommand (int commandId);

    // The selected clock type, within the selector's buttons whatever the stored value.
    [[nodiscard]] int clockType() const;
    [[nodiscard]] bool isSynced() const;

private:
    void valueChanged (juce::Value&) override { showSyncedOrFree(); }
    void timerCallback() override;

    Controls controls;
    UnitValueText divisionText;
    juce::Value syncValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoSyncSwitch)
};
