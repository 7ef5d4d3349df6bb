#include "widgets/controls/TempoSyncSwitch.h"

TempoSyncSwitch::TempoSyncSwitch (Controls c, UnitValueText text) : controls (c), divisionText (text) {}

TempoSyncSwitch::~TempoSyncSwitch()
{
    stopTimer();
    syncValue.removeListener (this);
}

void TempoSyncSwitch::attach()
{
    controls.division.textFromValueFunction = [this] (double v) { return divisionText.format (v, clockType()); };
    syncValue.removeListener (this);
    syncValue.referTo (controls.sync.getToggleStateValue());
    syncValue.addListener (this);
    showSyncedOrFree();
}

bool TempoSyncSwitch::isSynced() const
{
    // The bound value, not the button's state: both hear a change, in no fixed order.
    return (bool) syncValue.getValue();
}

void TempoSyncSwitch::showSyncedOrFree()
{
    const auto synced = isSynced();
    controls.synced.setVisible (synced);
    controls.clockType.setVisible (synced);
    controls.free.setVisible (! synced);
    if (synced)
        startTimer (syncRefreshMs);
}

bool TempoSyncSwitch::handleCommand (int commandId)
{
    if (commandId != ClockTypeButton2::mirroredCommand)
        return false;
    startTimer (clockTypeRefreshMs);
    return true;
}

int TempoSyncSwitch::clockType() const
{
    // A stored value beyond the buttons stays in the selector's index; it reads as the last.
    return juce::jlimit (0, ClockTypeButton::numButtons - 1, controls.clockType.getCurrentIndex());
}

void TempoSyncSwitch::timerCallback()
{
    stopTimer();
    controls.division.repaint();
}
