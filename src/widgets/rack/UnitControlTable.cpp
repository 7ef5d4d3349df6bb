/*
 * Answers what a panel's control rows decide: it writes every default in the chosen initialisation
 * order, finds a value key's row, gives the range for a value or slot key, and collects the keys
 * presets leave alone. Slot keys are a row's key letter followed by 1 .. slotsPerKnob, and they
 * default to 0.
 */
#include "widgets/rack/UnitControlTable.h"

#include <algorithm>

void UnitControlTable::forEachDefault (const std::function<void (const juce::String&, double)>& write) const
{
    auto writeRow = [&write] (const UnitControl& row)
    {
        write (row.key, (double) row.defaultValue);
        if (row.hasSlots())
            for (int s = 1; s <= slotsPerKnob; ++s)
                write (row.letter() + juce::String (s), 0.0);
    };

    // With tableOrder each row is followed by its slot keys; otherwise rows without slots go
    // first, then those with slots.
    if (initOrder == UnitInitOrder::tableOrder)
    {
        std::for_each (begin(), end(), writeRow);
        return;
    }
    for (const auto& row : *this)
        if (! row.hasSlots())
            writeRow (row);
    for (const auto& row : *this)
        if (row.hasSlots())
            writeRow (row);
}

const UnitControl* UnitControlTable::find (const juce::String& key) const
{
    const auto found = std::find_if (begin(), end(), [&key] (const UnitControl& row) { return key == row.key; });
    return found != end() ? found : nullptr;
}

std::optional<juce::Range<double>> UnitControlTable::rangeFor (const juce::String& key, double slotSources) const
{
    if (const auto* row = find (key))
        return juce::Range<double> (row->low, row->high);

    for (const auto& row : *this)
    {
        // A slot key is two characters, the row's letter and a digit (for example "c3" for row
        // "c0"); value keys were already matched by find.
        if (! row.hasSlots() || key.length() != 2 || key[0] != (juce::juce_wchar) row.key[0])
            continue;
        const auto slot = key.getTrailingIntValue();
        // Odd slots hold sources (0 .. slotSources) and even slots hold amounts (-1 .. 1); other
        // digits go on to the next row.
        if (slot == 1 || slot == 3)
            return juce::Range<double> (0.0, slotSources);
        if (slot == 2 || slot == 4)
            return juce::Range<double> (-1.0, 1.0);
    }
    return std::nullopt;
}

void UnitControlTable::appendExcluded (std::vector<juce::String>& excluded) const
{
    auto add = [&excluded] (const juce::String& key)
    {
        // Keys already in the list are not added twice.
        if (std::find (excluded.begin(), excluded.end(), key) == excluded.end())
            excluded.push_back (key);
    };
    for (const auto& row : *this)
    {
        if (! row.fromPreset)
            add (row.key);
        if (row.hasSlots() && ! row.slotsFromPreset)
            for (int s = 1; s <= slotsPerKnob; ++s)
                add (row.letter() + juce::String (s));
    }
}
