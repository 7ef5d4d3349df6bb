/*
 * Checks ModSrcHandler's fixed tables: 56 source names and 16 lane names in mod id order, short
 * labels that restart within each group, and case-sensitive lookups by name.
 */
#include "engine/mod/ModSrcHandler.h"

#include <gtest/gtest.h>

TEST (ModSrcHandler, labelsAndNamesFollowModIdOrder)
{
    const ModSrcHandler table;
    ASSERT_EQ (table.sourceNames.size(), 56);
    ASSERT_EQ (table.laneNames.size(), 16);

    struct Case { int modId; const char* label; const char* name; };
    // XY ids alternate X and Y labels, so ids 16 to 23 label four pads, while their names run XY1
    // to XY8.
    const Case cases[] {
        { 0, "1", "LFO1" },     { 7, "8", "LFO8" },     { 8, "1", "RND1" },       { 15, "4", "ENV4" },
        { 16, "X1", "XY1" },    { 17, "Y1", "XY2" },    { 18, "X2", "XY3" },      { 23, "Y4", "XY8" },
        { 24, "1", "STPSQ1" },  { 31, "4", "SHAPER4" }, { 33, "Y1", "TDLFO2" },   { 44, "5", "MACRO5" },
        { 48, "1", "GATESEQ1" }, { 55, "4", "MATH4" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (table.shortLabels[(size_t) c.modId], c.label) << c.modId;
        EXPECT_EQ (table.sourceNames[c.modId], c.name) << c.modId;
    }
    // shortLabels holds more than 56 entries, and those past the sources stay empty.
    for (size_t i = 56; i < table.shortLabels.size(); ++i)
        EXPECT_TRUE (table.shortLabels[i].isEmpty());

    EXPECT_EQ (table.sourceNames.indexOf ("MACRO5"), 44);
    EXPECT_EQ (table.sourceNames.indexOf ("macro5"), -1) << "case-sensitive";
    // Lane names are lowercase and kept apart from source names, so a source name is not found
    // among them.
    EXPECT_EQ (table.laneNames.indexOf ("tsq16"), 15);
    EXPECT_EQ (table.laneNames.indexOf ("tsq17"), -1);
    EXPECT_EQ (table.laneNames.indexOf ("LFO1"), -1);
}
