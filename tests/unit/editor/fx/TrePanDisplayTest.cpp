#include "data/FxDataHandler.h"
#include "panels/fx/FX_TrePanPnl.h"
#include "unit/editor/fx/FxPanelTestSupport.h"

#include <cmath>

namespace
{
constexpr FxId trePan = 14;

// Counts the writes of one property.
struct PropertyWrites : juce::ValueTree::Listener
{
    PropertyWrites (juce::ValueTree t, juce::Identifier p) : tree (t), property (p) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override { count += changed == property ? 1 : 0; }
    juce::ValueTree tree;
    juce::Identifier property;
    int count = 0;
};

struct TrePanValues
{
    int wave = 0;
    float depth = 1.0f, shape = 0.0f, start = 0.0f, offset = 0.0f;
};

void inject (TrePanData& record, const TrePanValues& v)
{
    record.waveIndex = v.wave;
    record.depth.value = v.depth;
    record.shape.value = v.shape;
    record.startPhase.value = v.start;
    record.lrOffset.value = v.offset;
}

bool isFinite (const juce::Path& path)
{
    const auto b = path.getBounds();
    return std::isfinite (b.getX()) && std::isfinite (b.getY()) && std::isfinite (b.getWidth()) && std::isfinite (b.getHeight());
}

// The display of a tremolo-pan panel in the rack, drawn once at its defaults.
struct TrePanRig
{
    TrePanRig()
    {
        panel = openPanel<FX_TrePanPnl> (rig, trePan);
        if (panel != nullptr)
        {
            EXPECT_TRUE (pumpUntil ([this] { return ! display().getStartCurve().isEmpty(); })) << "the display draws its defaults";
        }
    }

    TrePanWaveDispPanel& display() { return panel->getDisplay(); }
    TrePanData& record() { return rig.rig.processor.getFxData().trePanData; }

    // Both curves as drawn for these values, read straight from the record.
    std::pair<juce::String, juce::String> drawn (const TrePanValues& v)
    {
        inject (record(), v);
        display().createWavePath();
        return { display().getStartCurve().toString(), display().getOffsetCurve().toString() };
    }

    FxRackRig rig;
    FX_TrePanPnl* panel = nullptr;
};
} // namespace

// A click on the lit wave writes nothing; a click on another writes its index once; an
// undo lights the matching button 100 ms later without writing again.
TEST (TrePanDisplay, waveSelectorWritesOnceAndFollowsUndo)
{
    TrePanRig t;
    ASSERT_NE (t.panel, nullptr);
    auto& selector = t.panel->getWaveSelector();
    PropertyWrites writes (t.panel->getUnitTree(), "F_C7_h0");

    selector.getButton (0).triggerClick();
    pump (20);
    EXPECT_EQ (writes.count, 0);

    t.rig.rig.processor.setNewTransaction();
    selector.getButton (2).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) (double) t.panel->getUnitTree().getProperty ("F_C7_h0") == 2; })) << "the click writes the wave";
    EXPECT_EQ (writes.count, 1);
    EXPECT_EQ ((int) (double) t.panel->getUnitTree().getProperty ("F_C7_h0"), 2);

    t.rig.undo();
    EXPECT_EQ (writes.count, 2);
    EXPECT_TRUE (pumpUntil ([&] { return selector.getButton (0).getToggleState(); }));
    EXPECT_EQ (selector.getCurrentIndex(), 0);
    EXPECT_EQ (writes.count, 2);
}

// The curves follow values put into the unit's record while the display polls: depth 1
// fills the drawing height, depth 0 keeps 1 % of it, no offset lays the two curves on one
// another and an offset parts them.
TEST (TrePanDisplay, drawsTheRecordValues)
{
    TrePanRig t;
    ASSERT_NE (t.panel, nullptr);
    auto& display = t.display();
    ASSERT_TRUE (display.isPolling());
    const auto area = display.getDrawingArea();
    const auto h = area.getHeight() - 2.0f;

    struct Case
    {
        TrePanValues values;
        float height;
        bool curvesApart;
    };
    const Case cases[] {
        { { 0, 0.0f }, 0.01f * h, false },
        { { 1, 1.0f, 0.0f, 0.0f, 0.25f }, h, true },
        { { 3, 0.5f, 1.0f, 0.3f, 0.0f }, 0.5f * h, false },
    };
    for (const auto& c : cases)
    {
        const auto before = display.getStartCurve().toString();
        inject (t.record(), c.values);
        ASSERT_TRUE (pumpUntil ([&] { return display.getStartCurve().toString() != before; })) << c.values.wave;
        const auto start = display.getStartCurve().getBounds();
        EXPECT_NEAR (start.getHeight(), c.height, 0.01f) << c.values.wave;
        EXPECT_NEAR (start.getCentreY(), area.getY() + 1.0f + 0.5f * h, 0.01f) << c.values.wave;
        EXPECT_NEAR (start.getWidth(), area.getWidth() - 2.0f, 0.01f) << c.values.wave;
        EXPECT_EQ (display.getOffsetCurve().toString() != display.getStartCurve().toString(), c.curvesApart) << c.values.wave;
    }

    // The tables at their points: the ramps jump one point in and fall, or rise to one
    // point before the end.
    struct Point
    {
        int wave, j;
        float value;
    };
    for (const auto& p : { Point { 0, 0, 0.0f }, Point { 1, 0, -1.0f }, Point { 1, 63, 0.984252f }, Point { 2, 0, -0.984252f }, Point { 2, 1, 1.0f },
                           Point { 2, 127, -0.984252f }, Point { 3, 126, 1.0f }, Point { 3, 127, -0.984252f } })
        EXPECT_NEAR (display.waveAt (p.wave, (float) p.j / 127.0f), p.value, 1e-4f) << p.wave << " " << p.j;
}

// Values only a loaded state can hold are drawn as the nearest in range: the wave index
// picks one of the four tables, a shape beyond 1 no longer divides by zero, and depth,
// shape and phases that are no number are drawn at the bottom of their range.
TEST (TrePanDisplay, holdsOutOfRangeValuesToTheirRanges)
{
    TrePanRig t;
    ASSERT_NE (t.panel, nullptr);
    const auto inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        TrePanValues given, drawnAs;
    };
    const Case cases[] {
        { "wave beyond the tables", { 9 }, { 3 } },
        { "negative wave", { -2 }, { 0 } },
        { "shape beyond 1", { 0, 1.0f, 5.0f }, { 0, 1.0f, 1.0f } },
        { "shape at the old pole", { 0, 1.0f, 1.0101f }, { 0, 1.0f, 1.0f } },
        { "depth no number", { 1, nan, 0.3f }, { 1, 0.0f, 0.3f } },
        { "depth beyond 1", { 1, 4.0f }, { 1, 1.0f } },
        { "phases not finite", { 2, 1.0f, 0.0f, inf, nan }, { 2, 1.0f, 0.0f, 0.0f, 0.0f } },
        { "phases beyond 1", { 2, 1.0f, 0.0f, 7.5f, -3.0f }, { 2, 1.0f, 0.0f, 1.0f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        const auto given = t.drawn (c.given);
        EXPECT_TRUE (isFinite (t.display().getStartCurve()) && isFinite (t.display().getOffsetCurve())) << c.what;
        EXPECT_EQ (given, t.drawn (c.drawnAs)) << c.what;
    }
}

// A display with no height has nothing to fit the curves into: the last curves stay, and
// nothing that is no number reaches them.
TEST (TrePanDisplay, keepsTheLastCurvesWhenThereIsNoHeight)
{
    TrePanRig t;
    ASSERT_NE (t.panel, nullptr);
    auto& display = t.display();
    const auto before = display.getStartCurve().toString();
    ASSERT_FALSE (display.getStartCurve().isEmpty());
    for (const auto height : { 0, 1, 2 })
    {
        display.setSize (display.getWidth(), height);
        inject (t.record(), { 1, 0.7f, 0.2f, 0.1f, 0.3f });
        display.createWavePath();
        EXPECT_EQ (display.getStartCurve().toString(), before) << height;
        EXPECT_TRUE (isFinite (display.getOffsetCurve())) << height;
    }
}

// The display polls only while it can be seen: hiding it with the power, hiding the
// rack or minimising the panel stops it, and it starts again once it shows again.
TEST (TrePanDisplay, pollsOnlyWhileShowing)
{
    TrePanRig t;
    ASSERT_NE (t.panel, nullptr);
    auto& display = t.display();
    ASSERT_TRUE (display.isPolling());

    t.panel->powerButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isVisible(); }));
    EXPECT_FALSE (display.isPolling());
    t.panel->powerButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return display.isPolling(); }));

    // A hierarchy change while the rack is hidden stops the supervisor too; showing the
    // rack again starts everything.
    t.rig.rack->setVisible (false);
    EXPECT_FALSE (display.isPolling());
    t.panel->removeChildComponent (&display);
    t.panel->addAndMakeVisible (display);
    t.rig.rack->setVisible (true);
    EXPECT_TRUE (display.isPolling());

    t.panel->minimiseButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isPolling(); }));
    t.panel->minimiseButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return display.isPolling(); }));

    // Redrawn from the record after it was hidden.
    inject (t.record(), { 2, 0.4f });
    EXPECT_TRUE (
        pumpUntil ([&] { return std::abs (display.getStartCurve().getBounds().getHeight() - 0.4f * (display.getDrawingArea().getHeight() - 2.0f)) < 0.01f; }));
}
