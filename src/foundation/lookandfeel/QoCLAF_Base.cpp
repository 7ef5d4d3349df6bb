/*
 * Shared base look that routes every font to a typeface by name and draws bubbles, lasso, popup
 * menus, call-out boxes and fitted text. Fitted text goes through drawFitted into glyphCache, so a
 * line is laid out once and redrawn while its text, font and area stay the same. Menu items are
 * painted by drawMenuItem, which draws the separator, highlight, icon or tick, submenu arrow, text
 * and shortcut. Each step takes its space from one shrinking rectangle in turn. drawPopupMenuItem
 * only fixes the shortcut height factor at 0.6.
 */
#include "QoCLAF_Base.h"
#include "QoTypefaces.h"

juce::Typeface::Ptr QoCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the font's typeface name selects the typeface; its size and style are not used here.
    return getTypefaceForName (font.getTypefaceName());
}

juce::Font QoCLAF_Base::makeFont (const juce::String& fontFace, float height)
{
    // Negative heights become 0, and every font made here carries the bold flag.
    return juce::Font (fontFace, juce::jmax (0.0f, height), juce::Font::bold);
}

void QoCLAF_Base::drawFitted (juce::Graphics& g, const juce::String& text, const juce::String& fontFace,
                              juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                              juce::Justification justification, float minimumHorizontalScale)
{
    // Empty text or area draws nothing, so glyphCache gets no entry for it.
    if (text.isEmpty() || area.isEmpty())
        return;
    // Example: heightFactor 0.5 on a 30-pixel area gives a 15-pixel font.
    const auto font = makeFont (fontFace, heightFactor * area.getHeight());
    g.setColour (colour);
    glyphCache.get (text, font, area, justification, minimumHorizontalScale).draw (g);
}

const juce::GlyphArrangement& QoCLAF_Base::fittedGlyphs (const juce::String& text, const juce::Font& font,
                                                         juce::Rectangle<float> area, juce::Justification justification,
                                                         float minimumHorizontalScale)
{
    return glyphCache.get (text, font, area, justification, minimumHorizontalScale);
}

void QoCLAF_Base::drawText (juce::Graphics& g, const juce::String& text, const juce::String& fontFace,
                            juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                            juce::Justification justification)
{
    // Text may be squeezed to half its width before the cache's fitting shortens it.
    drawFitted (g, text, fontFace, area, heightFactor, colour, justification, 0.5f);
}

void QoCLAF_Base::drawText2 (juce::Graphics& g, const juce::String& text, const juce::String& fontFace,
                             juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                             juce::Justification justification)
{
    // Allows less squeezing, down to 0.8 of the width.
    drawFitted (g, text, fontFace, area, heightFactor, colour, justification, 0.8f);
}

void QoCLAF_Base::setAsDefault (juce::LookAndFeel* look)
{
    juce::LookAndFeel::setDefaultLookAndFeel (look);
    // Done after the switch so typefaces resolved through the old default are looked up again via
    // the new one.
    juce::Typeface::clearTypefaceCache();
}

float QoCLAF_Base::bubbleCornerSize (juce::Rectangle<float> body)
{
    // Example: a 200 x 40 body gives min (15, 30, 6) = 6.
    return juce::jmin (15.0f, body.getWidth() * 0.15f, body.getHeight() * 0.15f);
}

void QoCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // A 1 x 1 area at the tip lets the union below cover both the body and the arrow point.
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 1.0f, 1.0f);
    // With an empty body the allowed area is only the tip.
    const auto maxArea = body.isEmpty() ? tipArea : body.getUnion (tipArea);

    juce::Path p;
    // The 2.0 is the width of the bubble arrow's base.
    p.addBubble (body, maxArea, tip, bubbleCornerSize (body), 2.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

void QoCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    // Fills the whole lasso component, then frames it with a 1-pixel black border.
    g.fillAll (juce::Colours::yellowgreen);
    g.setColour (juce::Colours::black);
    g.drawRect (lasso.getLocalBounds(), 1);
}

void QoCLAF_Base::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff282828));
    g.setColour (juce::Colour (0xffc0c0c0));
    g.drawRect (0, 0, width, height, 1);
}

void QoCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The shadow is rendered once into the image the box keeps and only blitted afterwards.
    if (cachedImage.isNull())
    {
        // jmax keeps the image at least 1 x 1 when the box has zero size; the image is cleared to
        // transparent.
        cachedImage = { juce::Image::ARGB, juce::jmax (1, box.getWidth()), juce::jmax (1, box.getHeight()), true };
        juce::Graphics g2 (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 0, 2 }).drawForPath (g2, path);
    }

    g.setColour (juce::Colours::black);
    // The shadow goes down first, so the box fill and outline cover it.
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

void QoCLAF_Base::drawMenuSeparator (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto r = area.reduced (5, 0);
    // Example: a 10-pixel row, reduced by 5 on the left and right, drops 4 pixels from the top;
    // the dark line goes at offset 4 and the light line at offset 5.
    r.removeFromTop (juce::jmin (r.getHeight(), r.getHeight() / 2 - 1));
    if (r.getHeight() > 0)
    {
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
    }
    if (r.getHeight() > 0)
    {
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
    }
}

void QoCLAF_Base::drawSubMenuArrow (juce::Graphics& g, juce::Rectangle<int>& r)
{
    const auto a = 0.6f * getPopupMenuFont().getAscent();
    // Taken from the caller's rectangle by reference, so the item text later fits left of the
    // arrow.
    const auto strip = r.removeFromRight (juce::jmin (static_cast<int> (a), r.getWidth()));
    const auto x = static_cast<float> (strip.getX());
    const auto cy = static_cast<float> (r.getY() + r.getHeight() / 2);

    juce::Path arrow;
    // Right-pointing triangle of height a and width 0.6 a, centred vertically on the row.
    arrow.addTriangle (x, cy - a * 0.5f, x, cy + a * 0.5f, x + 0.6f * a, cy);
    g.fillPath (arrow);
}

void QoCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    drawMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                  textColourToUse, 0.6f);
}

void QoCLAF_Base::drawMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColourToUse, float shortcutHeightFactor)
{
    if (isSeparator)
    {
        drawMenuSeparator (g, area);
        return;
    }

    // A passed text colour wins, except that highlighting later replaces it.
    auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        textColour = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    g.setColour (textColour);
    // Applied after setColour, so an inactive item's text and icon draw at 30 % of that colour's
    // opacity.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // Example: a 26-pixel row caps the font height at 20.
    const auto maxFontHeight = static_cast<float> (area.getHeight()) / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // The icon column is always reserved, so texts line up with or without icons; e.g. a
    // 22-pixel-high r gives a column 27 wide, reduced to 21 x 16.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getHeight() * 5 / 4, r.getWidth())).reduced (3).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick keeps its proportions while it is fitted into the icon area.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
        drawSubMenuArrow (g, r);

    // Keeps a 3-pixel right margin, or less when r is narrower.
    r.removeFromRight (juce::jmin (3, r.getWidth()));
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * shortcutHeightFactor);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        // The shortcut shares r with the item text, right-justified, so it can overlap a long item
        // text.
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}
