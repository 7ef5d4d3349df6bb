#pragma once

#include <JuceHeader.h>

// The build folder keeps the snapshots, wherever the test binary is run from.
inline juce::File snapshotFile (const juce::String& name)
{
    return juce::File (QO_SNAPSHOT_DIR).getChildFile (name);
}

inline void savePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

// The part of the window that `part` covers, with what lies behind it.
inline void saveSnapshot (juce::Component& window, juce::Component& part, const juce::String& name)
{
    const auto area = window.getLocalArea (&part, part.getLocalBounds());
    savePng (window.createComponentSnapshot (area, true, 1.0f), snapshotFile (name));
}

// A component by itself, at twice its size so small panels stay readable; returns the image.
inline juce::Image saveSnapshot (juce::Component& c, const juce::String& name, float scale = 2.0f)
{
    auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    savePng (image, snapshotFile (name));
    return image;
}
