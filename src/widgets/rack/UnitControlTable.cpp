#include "widgets/rack/UnitControlTable.h"

#include <algorithm>

void UnitControlTable::forEachDefault (const std::function<void (const juce::String&, double)>& write) const
{
    auto writeSlots = [&write] (const UnitControl& row)
    {
        for (int s = 1; s <= row.numSlotKeys(); ++s)
            write (row.letter() + juce::String (s), 0.0);
    };
    auto writeRow = [&write, &writeSlots] (const UnitControl& row)
    {
        if (! row.initialised)
            return;
        write (row.key, (double) row.defaultValue);
        writeSlots (row);
    };
    std::vector<const UnitControl*> written;
    for (const auto& row : *this)
        if (row.initialised)
            written.push_back (&row);

    if (initOrder == UnitInitOrder::tableOrder)
    {
        for (const auto* row : written)
            writeRow (*row);
        return;
    }
    // A modulation pair's value goes with the plain controls and its slots after the knobs.
    for (const auto* row : written)
        if (! row->hasSlots() || row->pairedSlots)
            write (row->key, (double) row->defaultValue);
    for (const auto* row : written)
        if (row->hasSlots() && ! row->pairedSlots)
            writeRow (*row);
    for (const auto* row : written)
        if (row->pairedSlots)
            writeSlots (*row);
}

const UnitControl* UnitControlTable::find (const juce::String& key) const
{
    const auto found = std::find_if (begin(), end(), [&key] (const UnitControl& row) { return key == row.key; });
    return found != end() ? found : nullptr;
}

std::optional<juce::NormalisableRange<double>> UnitControlTable::rangeFor (const juce::String& key, double slotSources) const
{
    if (const auto* row = find (key))
        return juce::NormalisableRange<double> (row->low, row->high, row->interval);

    for (const auto& row : *this)
    {
        if (key.length() != 2 || key[0] != (juce::juce_wchar) row.key[0])
            continue;
        const auto slotKey = key.getTrailingIntValue();
        if (slotKey < 1 || slotKey > row.numSlotKeys())
            continue;
        // Odd keys hold a slot's source, even keys its amount.
        if (slotKey % 2 == 1)
            return juce::NormalisableRange<double> (0.0, slotSources, 1.0);
        return juce::NormalisableRange<double> (-1.0, 1.0);
    }
    return std::nullopt;
}

double UnitControlTable::defaultFor (const juce::String& key) const
{
    const auto* row = find (key);
    return row != nullptr ? (double) row->defaultValue : 0.0;
}

void UnitControlTable::appendExcluded (std::vector<juce::String>& excluded) const
{
    auto add = [&excluded] (const juce::String& key)
    {
        if (std::find (excluded.begin(), excluded.end(), key) == excluded.end())
            excluded.push_back (key);
    };
    for (const auto& row : *this)
    {
        if (! row.fromPreset)
            add (row.key);
        if (! row.slotsFromPreset)
            for (int s = 1; s <= row.numSlotKeys(); ++s)
                add (row.letter() + juce::String (s));
    }
}
