#pragma once

#include "data/ShaperData.h"

/** A shaper's point list as the unit's "editorvt" tree stores it: point k (from 1) under
    head + "s_x" k, "s_y" k and "s_c" k, values written as doubles. Presets carry the same
    list under the short names "x1", "y1", "c1" ... Every list read here is made playable
    (ShaperData::makeValid), so a hand-edited document cannot reach the engine or the
    editor out of order or out of range. */
class ShaperCurveTree
{
public:
    static const juce::Identifier type;
    // A tree with fewer properties stands for the default list.
    static constexpr int minProperties = 6;

    explicit ShaperCurveTree (const juce::String& head);

    // Points 1 to (properties / 3). A missing x reads 0.5 and a missing y 1 (0 and 0
    // for the first point), a missing curvature 0, a value that is no number 0.
    [[nodiscard]] ShaperPointList read (const juce::ValueTree& editorTree) const;

    // Replaces every property of the tree by the list; with an undo manager as one
    // action that undoes to exactly the set it replaced, and none for the list the tree
    // already holds.
    void write (juce::ValueTree& editorTree, const ShaperPointList& points, juce::UndoManager* undo) const;

    // The list under its short names, as an "editorvt" tree for a preset element.
    [[nodiscard]] static juce::ValueTree toShortForm (const ShaperPointList& points);
    // The list of a preset's short-form element; attributes that name no point value
    // (such as "presetname") are not counted.
    [[nodiscard]] static ShaperPointList readShortForm (const juce::ValueTree& shortForm);

    // The tree of this type below a unit tree, appended (without undo) when missing;
    // an invalid unit tree gives an invalid tree.
    static juce::ValueTree findOrAppend (juce::ValueTree unitTree);

    const juce::String xStem, yStem, cStem;
};
