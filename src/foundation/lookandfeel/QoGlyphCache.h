#pragma once

#include <JuceHeader.h>

/** Keeps the last few fitted one-line layouts of a look, so that repainting a widget
    whose text, font and area have not changed (hover, value bubbles, blinking slots)
    reuses its glyphs instead of laying the text out again. */
class QoGlyphCache
{
public:
    const juce::GlyphArrangement& get (const juce::String& text, const juce::Font&, juce::Rectangle<float> area,
                                       juce::Justification, float minimumHorizontalScale);

private:
    struct Entry
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> area;
        int justification = 0;
        float minimumHorizontalScale = 0.0f;
        juce::GlyphArrangement glyphs;
        bool used = false;
    };

    static constexpr size_t numEntries = 128;
    std::array<Entry, numEntries> entries;
    size_t nextVictim = 0;
};
