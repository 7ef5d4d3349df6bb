#pragma once

#include <JuceHeader.h>

#include <memory>

struct DocumentLimit;

/** A document file from outside, read and built in one call: only a regular file is opened,
    never in a way that can block (a pipe, device or folder in its place is not read), no
    more than one byte past the limit is read, and the very bytes read are what the strict
    reader weighs and builds. */
struct DocumentFile
{
    enum class Outcome
    {
        missing,    // nothing at that path
        notRegular, // a folder, pipe, device or socket
        refused,    // unreadable, past the limit, or no document of ours
        admitted
    };

    Outcome outcome = Outcome::missing;
    // Set when admitted.
    std::unique_ptr<juce::XmlElement> document;

    [[nodiscard]] static DocumentFile read (const juce::File& file, const DocumentLimit& limit);
};
