/*
 * Walks one kind's property rows to write defaults, find a suffix's range or default, and gather
 * preset exclusions; each lookup scans linearly and the first row with a matching suffix wins.
 */
#include "panels/mod/ModUnitPropertyTable.h"

void ModUnitPropertyTable::writeDefaults (juce::ValueTree& unitTree, const juce::String& head,
                                          juce::UndoManager* undo) const
{
    // One setProperty per row, passed the given undo manager; a null one writes the defaults
    // outside any history.
    for (const auto& row : *this)
        unitTree.setProperty (head + row.suffix, row.defaultValue, undo);
}

std::optional<juce::NormalisableRange<double>> ModUnitPropertyTable::rangeFor (const juce::String& suffix) const
{
    for (const auto& row : *this)
        if (suffix == row.suffix)
            return juce::NormalisableRange<double> (row.low, row.high, row.interval);
    return std::nullopt;
}

juce::NormalisableRange<double> ModUnitPropertyTable::controlRangeFor (const juce::String& suffix) const
{
    if (auto range = rangeFor (suffix))
        return *range;
    jassertfalse; // a control bound to a property its kind does not list
    return { 0.0, 1.0 };
}

double ModUnitPropertyTable::defaultFor (const juce::String& suffix) const
{
    for (const auto& row : *this)
        if (suffix == row.suffix)
            return row.defaultValue;
    jassertfalse; // a control bound to a property its kind does not list
    return 0.0;
}

void ModUnitPropertyTable::appendExcluded (std::vector<juce::String>& excluded) const
{
    // Suffixes already present are skipped, so calling this for several tables leaves each suffix
    // once.
    for (const auto& row : *this)
        if (! row.fromPreset && std::find (excluded.begin(), excluded.end(), row.suffix) == excluded.end())
            excluded.emplace_back (row.suffix);
}
