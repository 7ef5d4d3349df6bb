#pragma once

#include <JuceHeader.h>

#include "data/ModId.h"

#include <optional>
#include <vector>

/** The top of a whole-number control (a switch, a choice, a count) that starts at its row's low end. */
struct WholeTo
{
    double high;
};

/** One property of a modulation unit's tree, named head + suffix: the value a new or
    initialised unit gets, the range of its control (and its step, 0 for continuous),
    and whether a unit preset may set it (power, minimise, the lane and modulation
    assignments stay the unit's own). */
struct ModUnitProperty
{
    constexpr ModUnitProperty (const char* s, double defaultVal, double lowEnd, double highEnd, bool preset, double step = 0.0)
        : suffix (s), defaultValue (defaultVal), low (lowEnd), high (highEnd), fromPreset (preset), interval (step)
    {
    }

    constexpr ModUnitProperty (const char* s, double defaultVal, double lowEnd, WholeTo highEnd, bool preset)
        : ModUnitProperty (s, defaultVal, lowEnd, highEnd.high, preset, 1.0)
    {
    }

    const char* suffix;
    double defaultValue;
    double low, high;
    bool fromPreset;
    double interval;
};

/** A unit kind's properties in the order its initialisation writes them: the one place
    that defaults, preset exclusions and preset ranges come from. */
class ModUnitPropertyTable
{
public:
    template <size_t n>
    constexpr ModUnitPropertyTable (const ModUnitProperty (&table)[n]) : rows (table), numRows (n)
    {
    }

    /** The table of a unit kind. */
    static const ModUnitPropertyTable& of (ModKind);

    [[nodiscard]] const ModUnitProperty* begin() const noexcept { return rows; }
    [[nodiscard]] const ModUnitProperty* end() const noexcept { return rows + numRows; }

    // Writes every default, in table order, through the undo manager.
    void writeDefaults (juce::ValueTree& unitTree, const juce::String& head, juce::UndoManager*) const;
    // The control's range and step, for a suffix the table lists.
    [[nodiscard]] std::optional<juce::NormalisableRange<double>> rangeFor (const juce::String& suffix) const;
    // The control's range and step; 0 to 1 for a suffix the table does not list.
    [[nodiscard]] juce::NormalisableRange<double> controlRangeFor (const juce::String& suffix) const;
    // The default of a listed suffix; 0 for one the table does not list.
    [[nodiscard]] double defaultFor (const juce::String& suffix) const;
    // Adds the suffixes a preset must not set.
    void appendExcluded (std::vector<juce::String>& excluded) const;

private:
    const ModUnitProperty* rows;
    size_t numRows;
};
