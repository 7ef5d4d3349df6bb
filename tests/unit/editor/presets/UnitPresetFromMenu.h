#pragma once

#include "plugin/Utf8Bytes.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Unit presets as a user loads them: listed by the unit's menu out of the unit-preset
// folder, and chosen there.
namespace UnitPresetFromMenu
{
inline void moveEveryNumber (juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (const auto name = element.getAttributeName (i); name != "presetname")
        {
            const auto value = element.getDoubleAttribute (name);
            element.setAttribute (name, value != 0.0 ? 0.5 * value : 1.0);
        }
    for (auto* child : element.getChildIterator())
        moveEveryNumber (*child);
}

// The unit's own preset with every number moved (0 to 1, any other halved), in its child
// elements too (a shaper's curve): a preset that differs from the unit almost everywhere
// and keeps the two ends of a range in order, as a saved preset does.
inline juce::XmlElement movedFrom (QoRackUnitPanelBase& unit)
{
    auto preset = unit.getXmlStateForSaveingPreset ("Moved");
    moveEveryNumber (preset);
    return preset;
}

// Every value of the tree and of its children, by name, as the number that the unit reads:
// a control may write a number back in another form ("1.0" for "1").
inline std::map<std::string, double> numbersOf (const juce::ValueTree& tree, const juce::String& path = {})
{
    std::map<std::string, double> numbers;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        numbers[(path + name.toString()).toStdString()] = (double) tree[name];
    }
    for (const auto& child : tree)
        numbers.merge (numbersOf (child, path + child.getType().toString() + "/"));
    return numbers;
}

// Writes the preset's bytes into the folder, which must be the unit-preset folder, and
// chooses it from the unit's menu.
inline void choose (QoRackUnitPanelBase& unit, const std::string& presetBytes, const juce::File& folder)
{
    const auto file = folder.getChildFile ("Moved" + unit.getPresetExtension());
    ASSERT_TRUE (file.replaceWithData (presetBytes.data(), presetBytes.size()));
    unit.getMyPanelMenu (true); // lists the folder, as opening the menu does
    const auto index = unit.getPresetManager()->getPresetFiles().indexOf (file.getFullPathName());
    ASSERT_GE (index, 0) << "the menu lists " << file.getFullPathName();
    unit.panelMenuHandler (UnitPresetManager::firstPresetId + index);
}

inline void choose (QoRackUnitPanelBase& unit, const juce::XmlElement& preset, const juce::File& folder)
{
    choose (unit, std::string (utf8Bytes (preset.toString())), folder);
}
} // namespace UnitPresetFromMenu
