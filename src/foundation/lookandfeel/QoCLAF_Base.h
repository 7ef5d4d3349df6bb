#pragma once

#include "QoGlyphCache.h"
#include "QoIconPaths.h"
#include "QoLookProps.h"

/** Base of the look-and-feel family. It maps every font to the embedded typefaces,
    draws the few JUCE elements no derived look changes, and fits one line of text into
    a rectangle for the derived looks. Each look exists once per process and is held
    through juce::SharedResourcePointer by the panels that set it on their widgets. */
class QoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QoCLAF_Base() = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image& cachedImage) override;

    // One line of text in the bold-flagged face fontFace, heightFactor x the area's
    // height, squeezed horizontally down to half its width before it is shortened.
    void drawText (juce::Graphics&, const juce::String& text, const juce::String& fontFace,
                   juce::Rectangle<float> area, float heightFactor, juce::Colour, juce::Justification);

    // As drawText, squeezing only down to 0.8 of the width.
    void drawText2 (juce::Graphics&, const juce::String& text, const juce::String& fontFace,
                    juce::Rectangle<float> area, float heightFactor, juce::Colour, juce::Justification);

    static juce::Font makeFont (const juce::String& fontFace, float height);

    // Makes `look` the process default (nullptr restores JUCE's own) and drops the
    // typefaces resolved through the previous default, so every font is looked up anew.
    static void setAsDefault (juce::LookAndFeel* look);

    // The corner size of a value bubble whose body is given.
    static float bubbleCornerSize (juce::Rectangle<float> body);

protected:
    // The item steps shared with the plain popup look; only the shortcut text height differs.
    void drawMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                       bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                       const juce::String& shortcutKeyText, const juce::Drawable* icon,
                       const juce::Colour* textColourToUse, float shortcutHeightFactor);

    static void drawMenuSeparator (juce::Graphics&, juce::Rectangle<int> area);
    void drawSubMenuArrow (juce::Graphics&, juce::Rectangle<int>& r);

    // One fitted line, laid out once and kept while its text, font and area stay the same.
    const juce::GlyphArrangement& fittedGlyphs (const juce::String& text, const juce::Font&, juce::Rectangle<float> area,
                                                juce::Justification, float minimumHorizontalScale);

    juce::SharedResourcePointer<QoIconPaths> icons;

private:
    void drawFitted (juce::Graphics&, const juce::String&, const juce::String&, juce::Rectangle<float>, float,
                     juce::Colour, juce::Justification, float minimumHorizontalScale);

    QoGlyphCache glyphCache;

    JUCE_DECLARE_NON_COPYABLE (QoCLAF_Base)
};
