/*
 * Reads and writes a shaper point list as properties of a ValueTree, either under a head-prefixed
 * long form or under the preset short names. Every read builds points from triples of properties
 * with per-value fallbacks and then passes them to ShaperData::makeValid. Writes replace the whole
 * property set; with an undo manager the replacement is first built in a separate tree and applied
 * by a swap action, and only when its values differ from what the tree already holds.
 */
#include "panels/mod/shaper/ShaperCurveTree.h"

#include "data/QoPropertyValue.h"

namespace
{
struct Stems
{
    juce::String x, y, c;
};

ShaperPointList readPoints (const juce::ValueTree& tree, const Stems& stems, int numProperties)
{
    // With fewer than six values not even two full points exist.
    if (numProperties < ShaperCurveTree::minProperties)
        return ShaperData::defaultPoints();

    // Properties beyond a multiple of three are dropped: seven properties give two points, and the
    // count is capped at maxPoints.
    const int count = juce::jmin (numProperties / 3, ShaperData::maxPoints);
    const auto value = [&tree] (const juce::String& stem, int k, float fallback)
    {
        const juce::Identifier property (stem + juce::String (k));
        return tree.hasProperty (property) ? QoPropertyValue::read (tree, property) : fallback;
    };

    ShaperPointList points;
    points.reserve ((size_t) count);
    for (int k = 1; k <= count; ++k)
        points.emplace_back (value (stems.x, k, k == 1 ? 0.0f : 0.5f), value (stems.y, k, k == 1 ? 0.0f : 1.0f), value (stems.c, k, 0.0f));
    ShaperData::makeValid (points);
    return points;
}

void writePoints (juce::ValueTree& tree, const Stems& stems, const ShaperPointList& points)
{
    // Clearing first leaves no stale point of a longer earlier list behind.
    tree.removeAllProperties (nullptr);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto k = juce::String ((int) i + 1);
        const auto& [x, y, c] = points[i];
        tree.setProperty (stems.x + k, (double) x, nullptr);
        tree.setProperty (stems.y + k, (double) y, nullptr);
        tree.setProperty (stems.c + k, (double) c, nullptr);
    }
}

// Replaces a tree's whole property set by another and keeps the one it replaced, so
// undo and redo are the same swap: an undone curve is exactly the list it replaced,
// whatever was written around it without undo.
class PropertySetSwap : public juce::UndoableAction
{
public:
    PropertySetSwap (juce::ValueTree target, juce::ValueTree replacement) : tree (std::move (target)), other (std::move (replacement)) {}

    bool perform() override
    {
        // The current set is saved into a scratch tree before the tree takes the other set, and
        // that saved set becomes the next swap's source.
        auto replaced = juce::ValueTree (tree.getType());
        replaced.copyPropertiesFrom (tree, nullptr);
        // copyPropertiesFrom also removes properties the source lacks, so the tree ends up holding
        // exactly the other set.
        tree.copyPropertiesFrom (other, nullptr);
        other = replaced;
        return true;
    }

    bool undo() override { return perform(); }
    // An estimate for the undo manager's size accounting, growing with the stored set.
    int getSizeInUnits() override { return 3 * other.getNumProperties() + 10; }

private:
    juce::ValueTree tree, other;
};

// A list the tree already holds, read as the curve reads it, is no change to record.
bool holdsSameNumbers (const juce::ValueTree& tree, const juce::ValueTree& wanted)
{
    // Differing counts cannot hold the same list, so no value is compared.
    if (tree.getNumProperties() != wanted.getNumProperties())
        return false;
    for (int i = 0; i < wanted.getNumProperties(); ++i)
    {
        const auto name = wanted.getPropertyName (i);
        // Comparing values as QoPropertyValue reads them means a value stored as text or as a
        // double of the same number counts as unchanged.
        if (! tree.hasProperty (name) || QoPropertyValue::read (tree, name) != QoPropertyValue::read (wanted, name))
            return false;
    }
    return true;
}

bool isShortPointName (const juce::String& name)
{
    // "x12" and "c3" pass; "x", "presetname" and "y1a" fail.
    return name.length() > 1 && juce::String ("xyc").containsChar (name[0]) && name.substring (1).containsOnly ("0123456789");
}
} // namespace

const juce::Identifier ShaperCurveTree::type ("editorvt");

ShaperCurveTree::ShaperCurveTree (const juce::String& head) : xStem (head + "s_x"), yStem (head + "s_y"), cStem (head + "s_c") {}

ShaperPointList ShaperCurveTree::read (const juce::ValueTree& editorTree) const
{
    return readPoints (editorTree, { xStem, yStem, cStem }, editorTree.getNumProperties());
}

void ShaperCurveTree::write (juce::ValueTree& editorTree, const ShaperPointList& points, juce::UndoManager* undo) const
{
    if (undo == nullptr)
    {
        writePoints (editorTree, { xStem, yStem, cStem }, points);
        return;
    }
    juce::ValueTree replacement (editorTree.getType());
    writePoints (replacement, { xStem, yStem, cStem }, points);
    // An unchanged list records no undo step and leaves the tree untouched.
    if (! holdsSameNumbers (editorTree, replacement))
        undo->perform (new PropertySetSwap (editorTree, replacement));
}

juce::ValueTree ShaperCurveTree::toShortForm (const ShaperPointList& points)
{
    juce::ValueTree shortForm (type);
    writePoints (shortForm, { "x", "y", "c" }, points);
    return shortForm;
}

ShaperPointList ShaperCurveTree::readShortForm (const juce::ValueTree& shortForm)
{
    int numPointProperties = 0;
    // Only point names are counted, so extra attributes cannot shift how many points the count of
    // properties yields.
    for (int i = 0; i < shortForm.getNumProperties(); ++i)
        numPointProperties += isShortPointName (shortForm.getPropertyName (i).toString()) ? 1 : 0;
    return readPoints (shortForm, { "x", "y", "c" }, numPointProperties);
}

juce::ValueTree ShaperCurveTree::findOrAppend (juce::ValueTree unitTree)
{
    if (! unitTree.isValid())
        return {};
    auto editorTree = unitTree.getChildWithName (type);
    if (! editorTree.isValid())
    {
        editorTree = juce::ValueTree (type);
        // Appended without undo, so undoing later steps never removes the tree.
        unitTree.appendChild (editorTree, nullptr);
    }
    return editorTree;
}
