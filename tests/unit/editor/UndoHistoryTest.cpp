#include "panels/mod/Mod_CenterContent.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/controls/MouseEvents.h"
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
    UndoRig() { awaitModRack(); }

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
        return pumpUntil ([&] { return hostValue ("dummy") != before; }, 10000)
               && pumpUntil ([this] { return (float) processor.valueTreeState.getParameterAsValue ("dummy").getValue() == hostValue ("dummy"); });
    }

    // Drags the master In knob up, as the mouse does.
    void dragIn()
    {
        auto& knob = mainPanel().masterPanel.inKnob;
        const juce::Point<float> down { 20.0f, 40.0f }, up { 20.0f, 10.0f };
        knob.mouseDown (mouseAt (knob, down, leftButton, down));
        knob.mouseDrag (mouseAt (knob, up, leftButton, down, true));
        knob.mouseUp (mouseAt (knob, up, {}, down, true));
    }

    void undo() { editor->triggerUndoRedo (0); }
    void redo() { editor->triggerUndoRedo (1); }
};

// Every host value but "dummy", which the host notice owns.
std::vector<float> hostValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        if (dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID != "dummy")
            values.push_back (parameter->getValue());
    return values;
}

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
              pump (30);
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
