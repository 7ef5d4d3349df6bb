#include "data/FilterControls.h"
#include "data/QoFieldStore.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const void* addressOf (const FilterControls::ConstField& field)
{
    return std::visit ([] (const auto* f) -> const void* { return f; }, field);
}

float valueOf (const FilterControls::ConstField& field)
{
    return std::visit ([] (const auto* f) { return (float) QoFieldStore::read (*f); }, field);
}
} // namespace

// A row added with a letter and digit that another row of its group already takes
// would never be reached, and a row that names another row's field would write over it.
TEST (FilterControls, eachIdAndEachFieldHasOneRow)
{
    juce::UndoManager undo;
    const FilterEngineData data (undo);

    std::set<const void*> fields;
    for (int group = 0; group < FilterControls::numGroups; ++group)
    {
        std::set<std::pair<char, int>> keys;
        for (const auto& row : FilterControls::groups[(size_t) group])
        {
            const auto id = FilterControls::valueId (group, row);
            for (int digit = 0; digit < 10; ++digit)
            {
                if (row.digit == FilterControls::anyDigit || row.digit == digit)
                {
                    EXPECT_TRUE (keys.insert ({ row.letter, digit }).second) << id << " digit " << digit;
                }
            }

            EXPECT_TRUE (fields.insert (addressOf (row.field.read (data))).second) << id;
        }
    }
}

// Every row's value ID reaches its field, and a fresh handler holds the row's default.
TEST (FilterControls, everyRowIsReachedByItsIdAndStartsAtItsDefault)
{
    juce::UndoManager undo;
    for (int group = 0; group < FilterControls::numGroups; ++group)
    {
        for (const auto& row : FilterControls::groups[(size_t) group])
        {
            FilterEngineData data (undo);
            const auto id = FilterControls::valueId (group, row);
            EXPECT_EQ (valueOf (row.field.read (data)), row.defaultValue) << id;

            // 1 switches a flag on and is a whole number, so every field type keeps it.
            data.setParamVal (id, 1.0f);
            EXPECT_EQ (valueOf (row.field.read (data)), 1.0f) << id;
        }
    }
}
