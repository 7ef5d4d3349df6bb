#include "widgets/presets/UnitPresetDocument.h"

#include "plugin/HeaviestSave.h"
#include "plugin/Utf8Bytes.h"

#include <algorithm>
#include <cmath>

namespace
{
// The whole text must be one finite number; "12abc", "" and "nan" are not.
std::optional<double> strictNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;
    auto cursor = trimmed.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (cursor);
    if (! cursor.isEmpty() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}
} // namespace

juce::XmlElement UnitPresetDocument::write (const juce::ValueTree& unitTree, const juce::String& presetName)
{
    // Only what apply() reads back: a unit that holds texts or names no unit has writes a
    // preset no heavier than a clean one, which the unit-preset limit always admits.
    const auto head = unitTree.getType().toString();
    juce::XmlElement preset ("Preset");
    for (int i = 0; i < unitTree.getNumProperties(); ++i)
    {
        const auto id = unitTree.getPropertyName (i);
        const auto name = id.toString();
        if (name.length() != head.length() + 2 || ! name.startsWith (head))
            continue;
        // A number keeps its spelling ("15" stays "15") unless it is spelt longer than
        // any number is written.
        const auto text = unitTree[id].toString();
        if (const auto value = strictNumber (text))
        {
            if (utf8Bytes (text).size() <= HeaviestSave::longestNumber)
                preset.setAttribute (name.substring (head.length()), text);
            else
                preset.setAttribute (name.substring (head.length()), *value);
        }
    }
    preset.setAttribute ("presetname", presetName);
    return preset;
}

bool UnitPresetDocument::isAlwaysKept (const juce::String& suffix)
{
    static const juce::StringArray kept { "a0", "b0", "z0", "z1", "_0" };
    return kept.contains (suffix);
}

void UnitPresetDocument::apply (const juce::ValueTree& preset, juce::ValueTree& unitTree, const juce::String& head,
                                const std::vector<juce::String>& excluded, const RangeLookup& rangeFor, juce::UndoManager* undoManager)
{
    // Walks the unit's own properties, a few hundred at most, and looks each up in the
    // preset: names the unit does not have cost the preset's size once, however many.
    std::vector<std::pair<juce::Identifier, double>> writes;
    for (int i = 0; i < unitTree.getNumProperties(); ++i)
    {
        const auto id = unitTree.getPropertyName (i);
        const auto name = id.toString();
        if (name.length() != head.length() + 2 || ! name.startsWith (head))
            continue;
        const auto suffix = name.substring (head.length());
        if (isAlwaysKept (suffix) || std::find (excluded.begin(), excluded.end(), suffix) != excluded.end())
            continue;
        const auto* stored = preset.getPropertyPointer (suffix);
        if (stored == nullptr)
            continue;

        const auto value = strictNumber (stored->toString());
        if (! value.has_value())
            continue;

        const auto range = rangeFor != nullptr ? rangeFor (suffix) : std::nullopt;
        const auto matched = range.has_value() ? range->snapToLegalValue (*value) : *value;
        if (strictNumber (unitTree[id].toString()) == matched)
            continue;
        writes.emplace_back (id, matched);
    }
    // Written after the walk: a listener may add properties to the unit as one changes.
    for (const auto& [id, number] : writes)
        unitTree.setProperty (id, number, undoManager);
}
