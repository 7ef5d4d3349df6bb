/*
 * Copies the main filter's current values into the given tree, one group of filter controls at a
 * time, and does nothing when the tree is invalid.
 */
#include "plugin/QoMainFilterUnitState.h"

#include "data/FilterControls.h"
#include "data/QoFieldStore.h"

void QoMainFilterUnitState::write (const FilterEngineData& data, juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    for (int group = 0; group < FilterControls::numGroups; ++group)
    {
        const auto& controls = FilterControls::groups[(size_t) group];
        // A group with no child type writes onto the tree itself. Any other group fills a fresh
        // child, which is appended only after its rows are written.
        auto target = controls.unitPresetChild == nullptr ? tree : juce::ValueTree (controls.unitPresetChild);

        for (const auto& row : controls)
            if (row.inUnitPreset)
                target.setProperty (FilterControls::valueId (group, row),
                                    std::visit ([] (const auto* field) { return QoFieldStore::read (*field); }, row.field.read (data)),
                                    nullptr);

        if (target != tree)
            tree.appendChild (target, nullptr);
    }
}
