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

    // JUCE writes the name again character by character, which re-encodes a byte that is
    // no UTF-8 as the character it reads as: a name it changes no further keeps its bytes,
    // so a preset picked to be overwritten is that very file.
    auto name = chosen.getFileName();
    if (const auto legal = juce::File::createLegalFileName (name); legal != name)
        name = legal;
    if (rule == ExtensionRule::collapseRepeats && extensionOf (name) == extension)
        name = name.replace (extension, "");
    if (! extensionOf (name).equalsIgnoreCase (extension))
        name += extension;
    // A leading dot hides the file, and the preset menus list no hidden files.
    name = name.trimCharactersAtStart (".");

    // Nothing left before the extension: no name to save under.
    if (name.length() <= extension.length())
        return {};
    // Beside the chosen file: JUCE would take a child's name that begins with '~' for a
    // home folder.
    return juce::File (juce::File::addTrailingSeparator (chosen.getParentDirectory().getFullPathName()) + name);
}
