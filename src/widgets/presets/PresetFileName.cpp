#include "widgets/presets/PresetFileName.h"

namespace
{
// From the last dot on, as juce::File gives it, but for a bare name.
juce::String extensionOf (const juce::String& fileName)
{
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot >= 0 ? fileName.substring (dot) : juce::String();
}
} // namespace

juce::File PresetFileName::forChosenFile (const juce::File& chosen, const juce::String& extension, ExtensionRule rule)
{
    if (chosen == juce::File())
        return {};

    auto name = juce::File::createLegalFileName (chosen.getFileName());
    if (rule == ExtensionRule::collapseRepeats && extensionOf (name) == extension)
        name = name.replace (extension, "");
    if (! extensionOf (name).equalsIgnoreCase (extension))
        name += extension;
    // A leading dot hides the file, and the preset menus list no hidden files.
    name = name.trimCharactersAtStart (".");

    // Nothing left before the extension: no name to save under.
    if (name.length() <= extension.length())
        return {};
    return chosen.getParentDirectory().getChildFile (name);
}
