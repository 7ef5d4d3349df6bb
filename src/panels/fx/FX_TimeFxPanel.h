#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/TempoSyncSwitch.h"

/** What the tape-stop, reverse and repeat panels share: a trigger with two modulation
    slots of its own; a free time knob or, with sync on, a division knob with its clock
    type in the same place; and the takeover by a control-sequencer lane, which hides the
    trigger and its slots and writes "Under the control of CTRL SEQ" in their place while
    the unit is on. The table's keys: "e0" trigger, "f0" sync, "g0" clock type, "c0" free
    time, "d0" synced time (sharing the free knob's slots). */
class FX_TimeFxPanel : public FX_TablePanel
{
public:
    ~FX_TimeFxPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    // Shows the trigger when no lane drives the unit, else the takeover text (unit on).
    void ctrlSqTargetIsChanged() override;
    // The panel does nothing while the rack has it disabled, so neither does the text.
    void enablementChanged() override;
    // The clock type changed: the division text shows its new suffix.
    void handleCommandMessage (int commandId) override;
    void valueChanged (juce::Value&) override;

    [[nodiscard]] juce::TextButton& getTrigger() const;
    [[nodiscard]] juce::TextButton& getSync() const;
    [[nodiscard]] ClockTypeButton2& getClockTypeButton() const;
    [[nodiscard]] bool isTakeoverTextShown() const { return ctrlSeqTextPath.isVisible(); }
    [[nodiscard]] const juce::Path& getTakeoverTextPath() const noexcept { return ctrlSeqTextPath.getPath(); }

    // floor ((E (ln 20 v) - 1) scale + 5) ms, with JUCE's fast exponential E.
    static juce::String fastTimeText (double v, double scale);

protected:
    // The trigger's icon and tooltip.
    struct Trigger
    {
        const char* icon;
        const char* tooltip;
    };

    FX_TimeFxPanel (FxId, FxDataHandler&, const FxPanelDescription&, Trigger);

    // The body below the trigger band: the band of sync and clock type (with the
    // cut-offs on the repeat), and the knob row under a gap.
    struct LowerBands
    {
        juce::Rectangle<int> middle, knobRow;
    };
    // The top band of the body (the trigger on the left, its slots in the right share of
    // the width, their boxes and the takeover text) and the bands below it.
    LowerBands layOutTriggerBand (juce::Rectangle<int> inner, float slotShare, juce::Path& boxes);
    // Inside a box of the middle band: sync on the left, the clock type at its right edge.
    void layOutSyncRow (juce::Rectangle<int> box, float clockShare);

    juce::DrawablePath boxPath;

private:
    void powerChanged (bool on) override;
    [[nodiscard]] bool isDrivenByLane() const { return ctrlSeqTarget.getLane() >= 1; }

    juce::SharedResourcePointer<QoCLAF_SyncButton> syncLook;
    juce::SharedResourcePointer<QoCLAF_PauseButton> triggerLook;
    TempoSyncSwitch syncSwitch;
    juce::DrawablePath ctrlSeqTextPath;
    // The unit's lane: undo and loads change it without the box's menu.
    juce::Value lane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TimeFxPanel)
};
