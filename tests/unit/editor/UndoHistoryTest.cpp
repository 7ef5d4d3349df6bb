#include "panels/mod/Mod_CenterContent.h"
#include "panels/mod/Mod_LfoPanel.h"
#include "panels/mod/Mod_UnitKindStyle.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/HostParams.h"
#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "unit/editor/presets/UnitPresetFromMenu.h"
#include "widgets/controls/SliderGesture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

// The undo history holds the editor's edits and nothing else: not the host notice that
// toggles "dummy" every two seconds, not host automation, not a state load.
namespace
{
using Editor = QOVantorAudioProcessorEditor;
constexpr ModId lfo1 = 0;

// The real editor with the processor's timers running, and the rack past its first rebuild.
struct UndoRig : EditorRig
{
    UndoRig() { EXPECT_TRUE (awaitModRack()) << "the rack rebuilds from the stored order"; }

    juce::UndoManager& history() { return processor.undoManager; }
    Mod_CenterContent& rack() { return mainPanel().modRackPanel.rackContent; }
    // The rack's order names LFO 1 (token 10, or 11 minimised); an Undo restores the order at
    // once and the panels follow it a moment later.
    bool hasLfo()
    {
        const auto order = processor.modMainTree.getProperty ("M_Z0_b0").toString().fromFirstOccurrenceOf (":", false, false);
        const auto tokens = juce::StringArray::fromTokens (order, false);
        return tokens.contains ("10") || tokens.contains ("11");
    }

    // Runs the loop until the host notice toggles "dummy" and the parameter state has
    // written the new value into its tree: where a recorded notice would enter the history.
    bool hostNoticeArrives()
    {
        const auto before = hostValue ("dummy");
        return pumpUntil ([&] { return hostValue ("dummy") != before; })
               && pumpUntil ([this] { return (float) processor.valueTreeState.getParameterAsValue ("dummy").getValue() == hostValue ("dummy"); });
    }

    // Drags the master In knob up, as the mouse does.
    void dragIn() { drag (mainPanel().masterPanel.inKnob); }

    static void drag (juce::Slider& knob)
    {
        press (knob);
        knob.mouseUp (mouseAt (knob, up, {}, down, true));
    }

    // Presses the knob and drags it up, without letting go.
    static void press (juce::Slider& knob)
    {
        knob.mouseDown (mouseAt (knob, down, leftButton, down));
        knob.mouseDrag (mouseAt (knob, up, leftButton, down, true));
    }

    static constexpr juce::Point<float> down { 20.0f, 40.0f }, up { 20.0f, 10.0f };

    void undo() { editor->triggerUndoRedo (0); }
    void redo() { editor->triggerUndoRedo (1); }
};

// The mouse as the window system reports it to the editor's window: each press and
// release passes through the editor, as a user's does.
class WindowMouse
{
public:
    explicit WindowMouse (juce::Component& editorWindow) : editor (editorWindow) {}

    void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to)
    {
        send (target, from, {});
        send (target, from, leftButton);
        send (target, (from + to) * 0.5f, leftButton);
        send (target, to, leftButton);
        send (target, to, {});
    }

    void click (juce::Component& target)
    {
        const auto centre = target.getLocalBounds().getCentre().toFloat();
        drag (target, centre, centre);
    }

    // One step of the wheel, up, over the target's centre.
    void wheel (juce::Component& target)
    {
        const auto centre = target.getLocalBounds().getCentre().toFloat();
        send (target, centre, {});
        juce::MouseWheelDetails step {};
        step.deltaY = 0.25f;
        time += 1000;
        editor.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, editor.getLocalPoint (&target, centre), time, step);
    }

private:
    void send (juce::Component& target, juce::Point<float> at, juce::ModifierKeys buttons)
    {
        time += 1000; // far apart: no two presses make a double-click
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editor.getLocalPoint (&target, at), buttons,
                                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& editor;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Writes "A1_a0" every 5 ms from its own thread, without a gesture, as a host's automation
// reaches the plug-in through JUCE's VST3 wrapper.
class CutoffAutomation
{
public:
    explicit CutoffAutomation (juce::AudioProcessorParameter& p) : cutoff (p)
    {
        thread = std::thread ([this]
                              {
                                  for (int i = 0; ! stopped; ++i)
                                  {
                                      cutoff.setValueNotifyingHost (0.6f + 0.01f * (float) (i % 20));
                                      std::this_thread::sleep_for (std::chrono::milliseconds (5));
                                  }
                              });
    }
    ~CutoffAutomation() { stop(); }

    void stop()
    {
        stopped = true;
        if (thread.joinable())
            thread.join();
    }

private:
    juce::AudioProcessorParameter& cutoff;
    std::atomic<bool> stopped { false };
    std::thread thread;
};
} // namespace

TEST (UndoHistory, openingAndAStateLoadRecordNothing)
{
    UndoRig rig;
    ASSERT_TRUE (rig.hostNoticeArrives());
    EXPECT_FALSE (rig.history().canUndo()) << "after opening";

    juce::MemoryBlock state;
    rig.processor.valueTreeState.getParameter ("A0_h0")->setValueNotifyingHost (0.8f);
    rig.processor.getStateInformation (state);
    rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    // The second notice after the load comes after the load's own clearing of the history.
    ASSERT_TRUE (rig.hostNoticeArrives());
    ASSERT_TRUE (rig.hostNoticeArrives());
    EXPECT_FALSE (rig.history().canUndo()) << "after a load";
    pump (1100); // the undo button follows the history once a second
    EXPECT_FALSE ((bool) rig.processor.canUndoValue.getValue());
}

TEST (UndoHistory, anUndoTakesBackExactlyTheEditAndItsRedoOutlivesTheHostNotice)
{
    struct Case
    {
        const char* edit;
        std::function<void (UndoRig&)> make;
        std::function<bool (UndoRig&)> isMade;
    };
    const Case cases[] = {
        { "rack add", [] (UndoRig& r) { r.rack().addModule (lfo1, -1, true); }, [] (UndoRig& r) { return r.hasLfo(); } },
        { "master In drag", [] (UndoRig& r) { r.dragIn(); }, [] (UndoRig& r) { return r.hostValue ("A0_h0") > 0.5f; } },
    };
    for (const auto& c : cases)
    {
        UndoRig rig;
        c.make (rig);
        ASSERT_TRUE (c.isMade (rig)) << c.edit;
        ASSERT_TRUE (rig.hostNoticeArrives()) << c.edit;

        const auto dummy = rig.hostValue ("dummy");
        rig.undo();
        EXPECT_FALSE (c.isMade (rig)) << c.edit;
        EXPECT_EQ (rig.hostValue ("dummy"), dummy) << c.edit << ": the notice is the host's, not an edit";
        EXPECT_FALSE (rig.history().canUndo()) << c.edit;

        ASSERT_TRUE (rig.hostNoticeArrives()) << c.edit;
        ASSERT_TRUE (rig.history().canRedo()) << c.edit;
        rig.redo();
        EXPECT_TRUE (c.isMade (rig)) << c.edit;
    }
}

TEST (UndoHistory, hostAutomationIsNeitherUndoneNorErasesRedo)
{
    UndoRig rig;
    auto& cutoff = *rig.processor.valueTreeState.getParameter ("A1_a0");
    {
        CutoffAutomation automation (cutoff);
        ASSERT_TRUE (rig.hostNoticeArrives());
        ASSERT_TRUE (rig.hostNoticeArrives());
    }
    EXPECT_FALSE (rig.history().canUndo()) << "automation alone";

    rig.rack().addModule (lfo1, -1, true);
    rig.dragIn();
    const auto in = rig.hostValue ("A0_h0");
    {
        CutoffAutomation automation (cutoff);
        ASSERT_TRUE (rig.hostNoticeArrives());
    }
    const auto automated = cutoff.getValue();

    rig.undo();
    EXPECT_EQ (rig.hostValue ("A0_h0"), 0.5f) << "the In edit comes first";
    EXPECT_TRUE (rig.hasLfo());
    rig.undo();
    EXPECT_FALSE (rig.hasLfo());
    EXPECT_FALSE (rig.history().canUndo());
    EXPECT_EQ (cutoff.getValue(), automated) << "the automated value stays where the host put it";

    {
        CutoffAutomation automation (cutoff);
        ASSERT_TRUE (rig.hostNoticeArrives());
    }
    ASSERT_TRUE (rig.history().canRedo()) << "a second of automation leaves Redo";
    rig.redo();
    EXPECT_TRUE (rig.hasLfo());
    rig.redo();
    EXPECT_EQ (rig.hostValue ("A0_h0"), in);
}

TEST (UndoHistory, eachEditorEditIsOneStepThatAnUndoAtOnceTakesBack)
{
    UndoRig rig;
    auto& panel = rig.mainPanel();
    auto& filter = panel.filterPanel;
    auto& svf = filter.svfPanel;
    auto toggle = [] (juce::Button& b) { b.setToggleState (! b.getToggleState(), juce::sendNotification); };

    struct Case
    {
        const char* edit;
        std::function<void()> make;
        std::function<void()> prepare = [] {};
    };
    const Case cases[] = {
        { "master In drag", [&] { rig.dragIn(); } },
        { "master Out", [&] { setValueAsGesture (panel.masterPanel.outKnob, 0.2); } },
        { "filter power", [&] { toggle (filter.powerButton); } },
        { "filter type", [&] { filter.typeButton.setValue (1.0f); } },
        { "SVF cutoff", [&] { setValueAsGesture (svf.knobs[Filter_SvfPanel::cutoff].knob, 0.3); } },
        { "SVF display drag",
          [&]
          {
              auto& display = svf.display;
              const juce::Point<float> down { 0.25f * (float) display.getWidth(), 0.25f * (float) display.getHeight() },
                  to { 0.75f * (float) display.getWidth(), 0.5f * (float) display.getHeight() };
              display.mouseDown (mouseAt (display, down, leftButton, down));
              ASSERT_TRUE (awaitPostedMessages()) << "the press lands before the drag";
              display.mouseDrag (mouseAt (display, to, leftButton, down, true));
              display.mouseUp (mouseAt (display, to, {}, down, true));
              EXPECT_EQ (rig.hostValue ("A1_a0"), 0.75f) << "the release takes the last position";
          } },
        { "SVF drive position", [&] { toggle (svf.ctrlPanel.drivePosButton); } },
        { "3BP band position", [&] { setValueAsGesture (filter.bp3Panel.bandSliders[1], 0.9); } },
        { "Initialize All", [&] { rig.editor->menuItemSelected (Editor::initAllItem); },
          [&]
          {
              rig.rack().addModule (lfo1, -1, true);
              rig.dragIn();
          } },
        { "filter unit preset",
          [&]
          {
              juce::ValueTree preset ("Preset");
              preset.setProperty ("A0_e0", "1", nullptr);
              preset.appendChild (juce::ValueTree ("bp3").setProperty ("A2_c0", "0.25", nullptr), nullptr);
              panel.loadMainFilterStateFromVt (preset);
          } },
    };
    for (const auto& c : cases)
    {
        c.prepare();
        pump (100); // the rack and the selectors settle before the edit
        rig.history().clearUndoHistory();
        const auto before = hostValues (rig.processor);
        const auto rackBefore = rig.processor.modMainTree.toXmlString();
        c.make();
        const auto after = hostValues (rig.processor);
        ASSERT_NE (after, before) << c.edit;

        rig.undo();
        EXPECT_EQ (hostValues (rig.processor), before) << c.edit;
        EXPECT_EQ (rig.processor.modMainTree.toXmlString(), rackBefore) << c.edit;
        EXPECT_FALSE (rig.history().canUndo()) << c.edit << " is one step";

        rig.redo();
        EXPECT_EQ (hostValues (rig.processor), after) << c.edit;
    }
}

// Controls bound to a state-tree property: each edit is a step of its own, however it is
// made (a drag notification, the mouse through the editor's window, a click), and never
// joins the host-parameter edits around it.
TEST (UndoHistory, eachEditOfATreeBoundControlIsOneStepOfItsOwn)
{
    struct Case
    {
        const char* control;
        // The two edits, one after the other, and what they change.
        std::function<void (UndoRig&, int edit)> make;
        std::function<std::vector<juce::var> (UndoRig&)> state;
    };
    const auto cutoffSlot = [] (UndoRig& r, int slot) -> FxModKnob&
    { return r.mainPanel().filterPanel.svfPanel.knobs[Filter_SvfPanel::cutoff].modKnobs[(size_t) slot]; };
    const auto lfo = [] (UndoRig& r) -> Mod_LfoPanel& { return *dynamic_cast<Mod_LfoPanel*> (r.rack().findPanel (lfo1)); };
    const auto rateKnob = [lfo] (UndoRig& r) -> juce::Slider&
    {
        auto& rate = lfo (r).rateCtrl;
        return rate.freeRateKnob.isVisible() ? rate.freeRateKnob.knob : rate.syncRateKnob.knob;
    };
    const auto value = [] (juce::Value v) { return v.getValue(); };
    const Case cases[] = {
        { "the cutoff knob's modulation-amount dials, each set in a drag notification",
          [cutoffSlot] (UndoRig& r, int edit) { setValueAsGesture (cutoffSlot (r, edit - 1).getDial(), edit == 1 ? 0.3 : -0.4); },
          [cutoffSlot, value] (UndoRig& r)
          {
              return std::vector<juce::var> { value (cutoffSlot (r, 0).getDial().getValueObject()),
                                              value (cutoffSlot (r, 1).getDial().getValueObject()) };
          } },
        { "a cutoff slot's amount, then its source cleared from the menu, which clears the amount too",
          [cutoffSlot] (UndoRig& r, int edit)
          {
              auto& slot = cutoffSlot (r, 0);
              if (edit == 1)
                  return setValueAsGesture (slot.getDial(), 0.5);
              slot.applyAssignMenuResult (1);
              ASSERT_TRUE (pumpUntil ([&] { return slot.getDial().getValue() == 0.0; }));
          },
          [cutoffSlot, value] (UndoRig& r)
          {
              auto& slot = cutoffSlot (r, 0);
              return std::vector<juce::var> { value (slot.getDial().getValueObject()), slot.getModSrcVal() };
          } },
        { "an LFO's rate knob, dragged twice with the mouse",
          [rateKnob] (UndoRig& r, int)
          {
              auto& knob = rateKnob (r);
              const auto centre = knob.getLocalBounds().getCentre().toFloat();
              WindowMouse (*r.editor).drag (knob, centre, centre.translated (0.0f, -15.0f));
          },
          [rateKnob, value] (UndoRig& r) { return std::vector<juce::var> { value (rateKnob (r).getValueObject()) }; } },
        { "an LFO's rate knob, turned a step of the wheel twice: a step each, as a host parameter's knob",
          [rateKnob] (UndoRig& r, int) { WindowMouse (*r.editor).wheel (rateKnob (r)); },
          [rateKnob, value] (UndoRig& r) { return std::vector<juce::var> { value (rateKnob (r).getValueObject()) }; } },
        { "an LFO's waveform selector, clicked twice with the mouse",
          [lfo] (UndoRig& r, int edit) { WindowMouse (*r.editor).click (lfo (r).waveformButton.getButton (edit == 1 ? 2 : 5)); },
          [lfo, value] (UndoRig& r) { return std::vector<juce::var> { value (lfo (r).waveformButton.valueSlider.getValueObject()) }; } },
        { "an LFO's bipolar switch, clicked twice",
          [lfo] (UndoRig& r, int)
          {
              auto& button = lfo (r).switches.buttons[LfoCtrlButtonPanel::bipolar];
              const auto was = button.getToggleState();
              button.triggerClick();
              ASSERT_TRUE (pumpUntil ([&] { return button.getToggleState() != was; }));
          },
          [lfo, value] (UndoRig& r)
          { return std::vector<juce::var> { value (lfo (r).switches.buttons[LfoCtrlButtonPanel::bipolar].getToggleStateValue()) }; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);
        UndoRig rig;
        rig.showInFront();
        rig.rack().addModule (lfo1, -1, true);
        ASSERT_TRUE (rig.awaitModRack());
        // Both of cutoff's slots take the LFO as their source, so their dials are live.
        rig.processor.filterMainTree.setProperty ("A1_a1", 1, nullptr);
        rig.processor.filterMainTree.setProperty ("A1_a3", 1, nullptr);
        // The slots hear their sources before the edits: a slot that has not would clear
        // its source without writing.
        ASSERT_TRUE (awaitPostedMessages()) << "the slots take the LFO";
        rig.history().clearUndoHistory();

        const auto hostBefore = hostValues (rig.processor);
        const auto before = c.state (rig);
        setValueAsGesture (rig.mainPanel().masterPanel.outKnob, 0.2);
        const auto hostEdited = hostValues (rig.processor);
        c.make (rig, 1);
        const auto afterFirst = c.state (rig);
        ASSERT_NE (afterFirst, before);
        // Between two edits the message loop runs, as it does for a user: an edit that
        // wrote outside a gesture ends in a message of its own.
        ASSERT_TRUE (awaitPostedMessages());
        c.make (rig, 2);
        const auto afterSecond = c.state (rig);
        ASSERT_NE (afterSecond, afterFirst);
        ASSERT_TRUE (awaitPostedMessages());
        rig.dragIn();
        const auto hostLast = hostValues (rig.processor);

        rig.undo();
        EXPECT_EQ (c.state (rig), afterSecond) << "In's drag is a step of its own";
        rig.undo();
        EXPECT_EQ (c.state (rig), afterFirst) << "the second edit alone";
        EXPECT_EQ (hostValues (rig.processor), hostEdited);
        rig.undo();
        EXPECT_EQ (c.state (rig), before) << "the first edit alone";
        EXPECT_EQ (hostValues (rig.processor), hostEdited) << "Out's edit is not the control's";
        rig.undo();
        EXPECT_EQ (hostValues (rig.processor), hostBefore);
        EXPECT_FALSE (rig.history().canUndo());

        for (int i = 0; i < 4; ++i)
            rig.redo();
        EXPECT_EQ (c.state (rig), afterSecond);
        EXPECT_EQ (hostValues (rig.processor), hostLast);
    }
}

// A unit's Delete clears the slots that take it as their source: one step, so one Undo
// brings back the unit and its assignments together.
TEST (UndoHistory, aDeleteAndTheSlotsItClearsAreOneStep)
{
    UndoRig rig;
    rig.rack().addModule (lfo1, -1, true);
    ASSERT_TRUE (rig.awaitModRack());
    auto& slot = rig.mainPanel().filterPanel.svfPanel.knobs[Filter_SvfPanel::cutoff].modKnobs[0];
    slot.setListenerIfNotYet();
    slot.applyAssignMenuResult (lfo1 + 2); // the menu's item for LFO 1
    ASSERT_EQ (slot.getModSrcVal(), 1.0);
    ASSERT_TRUE (awaitPostedMessages()) << "the assignment's edit ends";
    rig.history().clearUndoHistory();

    rig.rack().findPanel (lfo1)->panelMenuHandler (QoRackUnitPanelBase::deleteId);
    ASSERT_TRUE (pumpUntil ([&] { return slot.getModSrcVal() == 0.0; })) << "the slot lets go of the deleted unit";
    rig.undo();
    EXPECT_TRUE (rig.hasLfo());
    EXPECT_EQ (slot.getModSrcVal(), 1.0);
    EXPECT_FALSE (rig.history().canUndo());
}

// The host closes the editor while the user holds In: the gesture ends as the editor goes,
// so it is a step of its own and no later edit takes its start.
TEST (UndoHistory, aKnobHeldWhileTheEditorClosesEndsItsStepThere)
{
    for (const auto* next : { "Out and In dragged", "Initialize All" })
    {
        SCOPED_TRACE (next);
        UndoRig rig;
        UndoRig::press (rig.mainPanel().masterPanel.inKnob);
        const auto held = rig.hostValue ("A0_h0");
        ASSERT_GT (held, 0.5f);
        rig.close();
        rig.open();
        ASSERT_TRUE (rig.awaitModRack());

        if (juce::String (next) == "Initialize All")
        {
            rig.editor->menuItemSelected (Editor::initAllItem);
            ASSERT_EQ (rig.hostValue ("A0_h0"), 0.5f);
            rig.undo();
            EXPECT_EQ (rig.hostValue ("A0_h0"), held) << "Initialize All alone";
        }
        else
        {
            UndoRig::drag (rig.mainPanel().masterPanel.outKnob);
            const auto out = rig.hostValue ("A0_i0");
            rig.dragIn();
            rig.undo();
            EXPECT_EQ (rig.hostValue ("A0_h0"), held) << "the second In drag alone";
            EXPECT_EQ (rig.hostValue ("A0_i0"), out);
            rig.undo();
            EXPECT_EQ (rig.hostValue ("A0_i0"), 0.5f) << "Out's drag alone";
            EXPECT_EQ (rig.hostValue ("A0_h0"), held);
        }
        rig.undo();
        EXPECT_EQ (rig.hostValue ("A0_h0"), 0.5f) << "the held drag, ended by the close";
        EXPECT_FALSE (rig.history().canUndo());
    }
}

// The same for a control bound to the state tree: its drag ends with it, so the next edit
// is a step of its own.
TEST (UndoHistory, aTreeBoundDialHeldWhileTheEditorClosesEndsItsStepThere)
{
    UndoRig rig;
    auto& tree = rig.processor.filterMainTree;
    tree.setProperty ("A1_a1", 1, nullptr); // the slot takes a source, so its dial is live
    ASSERT_TRUE (awaitPostedMessages()) << "the slot hears its source";
    UndoRig::press (rig.mainPanel().filterPanel.svfPanel.knobs[Filter_SvfPanel::cutoff].modKnobs[0].getDial());
    const auto held = (double) tree["A1_a2"];
    ASSERT_NE (held, 0.0);
    rig.close();
    rig.open();
    ASSERT_TRUE (rig.awaitModRack());

    UndoRig::drag (rig.mainPanel().masterPanel.outKnob);
    rig.undo();
    EXPECT_EQ (rig.hostValue ("A0_i0"), 0.5f) << "Out's drag alone";
    EXPECT_EQ ((double) tree["A1_a2"], held);
    rig.undo();
    EXPECT_EQ ((double) tree["A1_a2"], 0.0) << "the held drag, ended by the close";
    EXPECT_FALSE (rig.history().canUndo());
}

// A load clears the history: a knob held across it records nothing on release, so no Undo
// sets a value from before the load.
TEST (UndoHistory, aKnobHeldAcrossAStateLoadRecordsNothing)
{
    UndoRig rig;
    auto& in = rig.mainPanel().masterPanel.inKnob;
    UndoRig::press (in);

    juce::XmlElement document (rig.processor.getXmlStateForSaveingPreset ({}));
    document.setAttribute ("A0_h0", -6.0);
    rig.processor.loadStateFromXML (&document, false, {});
    in.mouseDrag (mouseAt (in, { 20.0f, 0.0f }, leftButton, UndoRig::down, true));
    in.mouseUp (mouseAt (in, { 20.0f, 0.0f }, {}, UndoRig::down, true));

    EXPECT_FALSE (rig.history().canUndo());
    rig.undo();
    EXPECT_NE (rig.hostValue ("A0_h0"), 0.5f) << "the value before the load";
}

// A unit preset chosen from a unit's menu is one step, in every kind that offers presets:
// one Undo puts the unit back exactly as it was and leaves the edit before the load, Redo
// loads it again, and loading what the unit already holds records nothing.
TEST (UndoHistory, aUnitPresetLoadedFromItsMenuIsOneStep)
{
    TempFolder presets;
    UndoRig rig;
    rig.processor.modPresetFolderPath = presets.root.getFullPathName();
    auto& out = rig.mainPanel().masterPanel.outKnob;
    for (int k = 0; k < numModKinds; ++k)
    {
        const auto& kind = modUnitKinds[(size_t) k];
        if (! Mod_UnitKindStyle::of ((ModKind) k).offersPresets)
            continue;
        SCOPED_TRACE (kind.name);
        rig.rack().addModule (kind.firstId, -1, true);
        ASSERT_TRUE (rig.awaitModRack());
        auto& unit = *rig.rack().findPanel (kind.firstId);
        const auto unitState = [&unit] { return UnitPresetFromMenu::numbersOf (unit.getUnitTree()); };
        const auto preset = UnitPresetFromMenu::movedFrom (unit);
        ASSERT_TRUE (awaitPostedMessages()) << "the new unit's controls hear their values before the edits";

        setValueAsGesture (out, 0.1 * (k + 1)); // the edit before the load
        const auto before = unitState();
        const auto hostBefore = hostValues (rig.processor);
        UnitPresetFromMenu::choose (unit, preset, presets.root);
        ASSERT_TRUE (awaitPostedMessages()) << "the unit's controls follow the load";
        const auto after = unitState();
        ASSERT_NE (after, before);

        rig.undo();
        EXPECT_EQ (unitState(), before);
        EXPECT_EQ (hostValues (rig.processor), hostBefore) << "the edit before the load stays";
        rig.redo();
        EXPECT_TRUE (pumpUntil ([&] { return unitState() == after; })) << "the controls follow as they did the load";
        EXPECT_EQ (unitState(), after);

        const auto steps = rig.history().getUndoDescriptions().size();
        UnitPresetFromMenu::choose (unit, preset, presets.root);
        pump (100);
        EXPECT_EQ (rig.history().getUndoDescriptions().size(), steps) << "the same preset again";
        EXPECT_EQ (unitState(), after);
    }
}
