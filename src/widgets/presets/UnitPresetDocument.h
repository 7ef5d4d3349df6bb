#pragma once

#include <JuceHeader.h>

#include <functional>
#include <optional>
#include <vector>

/** The unit preset document: one element "Preset" holding each of a unit's own values (a
    property named by the unit's head and two characters) that is a number, under those
    two characters, then "presetname". Names carry no unit head, so a preset saved from
    one LFO loads into any other. Values travel as numbers both ways: a long text that a
    stored file spelled a number with never enters a unit or a preset, so neither grows
    past what the plug-in itself writes. */
struct UnitPresetDocument
{
    // The control range and step of a property suffix, when the unit knows one.
    using RangeLookup = std::function<std::optional<juce::NormalisableRange<double>> (const juce::String& suffix)>;

    static juce::XmlElement write (const juce::ValueTree& unitTree, const juce::String& presetName);

    // Sets head + suffix for every preset attribute whose property the unit tree already
    // has, through the undo manager when one is given. Power ("a0", "b0"), minimise ("z0",
    // "z1") and the lane ("_0") are never loaded, nor any suffix in excluded; a value that
    // is not a finite number is skipped, and a number is matched to its control (and set
    // as a number, whatever text spelled it): clamped
    // into its range and, for a switch or a choice, set to the nearest step, so the control
    // shows what the engine runs and has nothing to write back. A property that already
    // holds the matched number, however its text reads, is left alone: a load that
    // changes nothing records nothing.
    static void apply (const juce::ValueTree& preset, juce::ValueTree& unitTree, const juce::String& head,
                       const std::vector<juce::String>& excluded, const RangeLookup& rangeFor, juce::UndoManager* undoManager);

    static bool isAlwaysKept (const juce::String& suffix);
};
