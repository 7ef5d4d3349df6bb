#include "plugin/SettingsFile.h"

#include "plugin/DocumentFile.h"
#include "plugin/DocumentLimit.h"

namespace
{
const juce::Identifier fileTag ("PROPERTIES"), valueTag ("VALUE"), nameAttribute ("name"), valueAttribute ("val");
} // namespace

SettingsFile::SettingsFile (juce::File location, juce::StringArray keysToKeep, Mover move)
    : file (std::move (location)), keys (std::move (keysToKeep)), mover (move)
{
}

void SettingsFile::load()
{
    if (std::exchange (loaded, true))
        return;
    read();
    store.changed = false;
}

void SettingsFile::read()
{
    const auto read = DocumentFile::read (file, DocumentLimit::settings);
    if (read.outcome == DocumentFile::Outcome::missing)
        return;
    if (read.outcome != DocumentFile::Outcome::admitted)
    {
        // Kept for whoever wants to look at it, unless it cannot be moved: then it stays
        // untouched, and these settings live for this session only.
        mayWrite = mover (file, setAsideLocation());
        return;
    }
    if (! read.document->hasTagName (fileTag.toString()))
        return;
    for (const auto* value : read.document->getChildWithTagNameIterator (valueTag.toString()))
    {
        const auto name = value->getStringAttribute (nameAttribute);
        // JUCE's properties file stores a value that reads as XML as a child element, which
        // none of these keys ever holds: such a value is not taken.
        if (keys.contains (name) && value->getFirstChildElement() == nullptr)
            store.setValue (name, value->getStringAttribute (valueAttribute));
    }
}

bool SettingsFile::saveIfNeeded()
{
    if (! mayWrite)
        return false;
    if (! store.changed && file.existsAsFile())
        return true;

    juce::XmlElement document (fileTag);
    for (const auto& key : keys)
        if (store.containsKey (key))
        {
            auto* value = document.createNewChildElement (valueTag);
            value->setAttribute (nameAttribute, key);
            value->setAttribute (valueAttribute, store.getValue (key));
        }
    // Through a temporary file: a failed write never costs the settings there were.
    if (! file.getParentDirectory().createDirectory().wasOk() || ! document.writeTo (file))
        return false;
    store.changed = false;
    return true;
}

juce::File SettingsFile::setAsideLocation() const { return file.getSiblingFile (file.getFileName() + ".refused").getNonexistentSibling (true); }
