/*
 * Returns a fitted one-line glyph layout for a text, font, area, justification and squeeze. It
 * reuses a stored layout when all five match, and otherwise lays the text out into the next of 128
 * slots in turn.
 */
#include "QoGlyphCache.h"

const juce::GlyphArrangement& QoGlyphCache::get (const juce::String& text, const juce::Font& font,
                                                 juce::Rectangle<float> area, juce::Justification justification,
                                                 float minimumHorizontalScale)
{
    const int flags = justification.getFlags();
    for (auto& e : entries)
        if (e.used && e.area == area && e.justification == flags && e.minimumHorizontalScale == minimumHorizontalScale
            && e.font == font && e.text == text)
            return e.glyphs;

    // Round-robin replacement: a gallery of many widgets cycles, a panel's few texts stay.
    auto& e = entries[nextVictim];
    nextVictim = (nextVictim + 1) % numEntries;
    e.text = text;
    e.font = font;
    e.area = area;
    e.justification = flags;
    e.minimumHorizontalScale = minimumHorizontalScale;
    e.used = true;
    e.glyphs.clear();
    e.glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                            minimumHorizontalScale);
    // The reference stays valid only until 128 further misses have cycled back and reused this
    // slot.
    return e.glyphs;
}
