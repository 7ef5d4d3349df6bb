/*
 * Tests the static helpers of QoDragDescription against tables of text inputs, where each expected
 * id of -1 means the input is refused. It covers which panel descriptions name a rack unit to
 * move, how source names and lane names map to indices, and when a drag counts as coming from the
 * same editor. The same-editor check is driven by components placed under two FakeEditorHost
 * instances and one component with no host.
 */
#include "EditorHostFixture.h"
#include "widgets/controls/QoDragDescription.h"

#include <gtest/gtest.h>

TEST (DragDescription, unitPanelsMoveOnlyRealOtherUnitsOfTheRack)
{
    // ownId is the unit whose panel receives the drop, and a description naming that same unit is
    // refused.
    struct Case
    {
        const char* description;
        int ownId;
        int expected;
    };
    // Only an exact form is accepted: a plain non-negative decimal, then a lowercase "_panel"
    // suffix with nothing after it, and a number small enough to parse.
    const Case cases[] = {
        { "0_panel", 3, 0 },    { "8_panel", 0, 8 },   { "41_panel", 0, 41 },
        { "55_panel", 0, 55 },  { "8_panel", 8, -1 }, // its own panel
        { "20_panel", 0, -1 },                        // an XY output, not a unit
        { "36_panel", 0, -1 },  { "42_panel", 0, -1 }, { "56_panel", 0, -1 },
        { "_panel", 3, -1 }, // no number: must not read as unit 0
        { "abc_panel", 3, -1 }, { "-1_panel", 3, -1 }, { "8_Panel", 0, -1 },
        { "8", 0, -1 },         { "8_panel ", 0, -1 }, { "99999999999_panel", 0, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (QoDragDescription::modRackUnitToMove (c.description, c.ownId), c.expected)
            << c.description << " on " << c.ownId;

    // forUnitPanel and unitOfPanel are inverses, so 52 becomes "52_panel" and reads back as 52.
    EXPECT_EQ (QoDragDescription::forUnitPanel (0), "0_panel");
    EXPECT_EQ (QoDragDescription::unitOfPanel (QoDragDescription::forUnitPanel (52)), 52);
}

TEST (DragDescription, sourceNamesAndLaneIdsMatchExactly)
{
    // Matching is case-sensitive and exact, so a space, lowercase letters or a number past a
    // family's range (LFO9, XY0, MATH5) gives -1.
    const std::pair<const char*, int> sources[] = { { "LFO1", 0 },    { "XY8", 23 },     { "MATH4", 55 },
                                                    { "TDLFO8", 39 }, { "LFO9", -1 },    { "lfo1", -1 },
                                                    { "XY0", -1 },    { "MATH5", -1 },   { "LFO 1", -1 },
                                                    { "", -1 },       { "snapshot", -1 } };
    for (const auto& [text, expected] : sources)
        EXPECT_EQ (QoDragDescription::sourceIndex (text), expected) << text;

    // Lanes tsq1 to tsq16 map to 0 to 15, and anything outside that or in upper case is refused.
    const std::pair<const char*, int> lanes[] = {
        { "tsq1", 0 }, { "tsq16", 15 }, { "tsq0", -1 }, { "tsq17", -1 }, { "TSQ1", -1 }
    };
    for (const auto& [text, expected] : lanes)
        EXPECT_EQ (QoDragDescription::laneIndex (text), expected) << text;
}

TEST (DragDescription, onlyDragsFromTheSameEditorCount)
{
    FakeEditorHost editorA, editorB;
    // loose is never added to a host, so it has no editor above it.
    juce::Component handleA, targetA, targetB, loose;
    editorA.addAndMakeVisible (handleA);
    editorA.addAndMakeVisible (targetA);
    editorB.addAndMakeVisible (targetB);

    EXPECT_TRUE (QoDragDescription::isFromSameEditor (dragFrom (&handleA, "LFO1"), targetA));
    EXPECT_FALSE (QoDragDescription::isFromSameEditor (dragFrom (&handleA, "LFO1"), targetB)) << "second instance";
    EXPECT_FALSE (QoDragDescription::isFromSameEditor (dragFrom (nullptr, "LFO1"), targetA)) << "no source";
    EXPECT_FALSE (QoDragDescription::isFromSameEditor (dragFrom (&handleA, "LFO1"), loose)) << "target without editor";
}
