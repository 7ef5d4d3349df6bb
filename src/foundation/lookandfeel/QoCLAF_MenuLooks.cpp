/*
 * Draws popup menus and scrollbars. QoCLAF_PopupMenu hands its drawing to the base look, using a
 * 0.75 factor for its items. QoCLAF_ModAssignMenu draws its own dark frame and colours each item
 * by the modulator kind that itemColour reads from the item text. QoCLAF_PopupMenu2 changes only
 * the background, and QoCLAF_Scrollbar changes the thumb's size and brightness with the mouse
 * state.
 */
#include "QoCLAF_MenuLooks.h"

void QoCLAF_PopupMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    QoCLAF_Base::drawPopupMenuBackground (g, width, height);
}

void QoCLAF_PopupMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    drawMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, shortcutKeyText, icon,
                  textColourToUse, 0.75f);
}

void QoCLAF_ModAssignMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colours::white);
    // A one-pixel white border around the whole menu.
    g.drawRect (0, 0, width, height, 1);
}

juce::Colour QoCLAF_ModAssignMenu::itemColour (const juce::String& itemText) const
{
    // The look keeps its own copies of the modulator-kind colours, so it draws the same
    // without a colour theme.
    struct Kind
    {
        const char* text;
        juce::uint32 argb;
    };
    static constexpr Kind kinds[] = {
        { "LFO", 0xff00a960 },      { "2DLFO X", 0xff9fc24d }, { "2DLFO Y", 0xff9fc24d }, { "RND", 0xfff8c100 },
        { "ENVF", 0xffc82c55 },     { "XY PAD X", 0xfff8a39d }, { "XY PAD Y", 0xfff8a39d }, { "STEP SEQ", 0xff915da3 },
        { "SHAPER", 0xff7ecef4 },   { "MACRO", 0xfffa8128 },   { "GATE SEQ", 0xff2cb4ad }, { "MATH", 0xffeae1cf },
    };

    // Only the last character is dropped, so "LFO1" matches "LFO", while "LFO12" becomes "LFO1"
    // and falls back to the text colour.
    const auto kindText = itemText.dropLastCharacters (1);
    for (const auto& k : kinds)
        if (kindText == k.text)
            return juce::Colour (k.argb);
    // Items that name no known kind use the menu's text colour.
    return findColour (juce::PopupMenu::textColourId);
}

void QoCLAF_ModAssignMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                              const juce::String& text, const juce::String&, const juce::Drawable*,
                                              const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        drawMenuSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);
    // These are clamped at zero so that items under 2 px give no negative sizes.
    const auto innerW = juce::jmax (area.getWidth() - 2, 0);
    const auto innerH = juce::jmax (area.getHeight() - 2, 0);
    const auto colour = itemColour (text);

    if (isHighlighted)
    {
        // The highlight is inset by 7% of the inner width on each side. A 102 px item has an inner
        // width of 100 and i of 7, so the fill is 86 px wide and starts 7 px in.
        const auto i = static_cast<int> (0.07f * static_cast<float> (innerW));
        g.setColour (colour.withAlpha (0.3f));
        g.fillRect (r.getX() + i, area.getY() + 2, juce::jmax (innerW - 2 * i, 0), juce::jmax (innerH - 2, 0));
    }

    // A colour given by the caller wins over the kind colour.
    g.setColour (textColourToUse != nullptr ? *textColourToUse : colour);
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // The font is capped so the text fits the row: a 26 px item allows at most 20 px.
    const auto maxFontHeight = static_cast<float> (area.getHeight()) / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font.withTypefaceStyle ("Medium"));

    if (hasSubMenu)
        drawSubMenuArrow (g, r);

    const auto d = r.getWidth();
    // The text keeps a margin of a tenth of the item width on each side and is fitted to one line.
    const auto m = static_cast<int> (0.1f * static_cast<float> (d));
    g.drawFittedText (text, r.getX() + m, r.getY(), juce::jmax (d - 2 * m, 0), innerH, juce::Justification::centredLeft, 1);
}

void QoCLAF_PopupMenu2::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Its own colour: this look is given to its menus and is not the process default.
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colour (0xffc0c0c0));
    // The half-pixel offsets put the 1 px stroke on pixel centres, so the whole outline stays
    // inside the menu.
    g.drawRoundedRectangle (0.5f, 0.5f, static_cast<float> (width) - 1.0f, static_cast<float> (height) - 1.0f, 4.0f, 1.0f);
}

void QoCLAF_Scrollbar::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                      bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                      bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    const auto colour = bar.findColour (juce::ScrollBar::thumbColourId);

    // On hover the thumb is brightened and fills its full rectangle, whether or not the mouse is
    // down.
    if (isMouseOver)
    {
        g.setColour (colour.brighter (0.25f));
        g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
    }
    else
    {
        g.setColour (colour);
        // At rest the thumb is inset by 2 px; while pressed it grows to full size without
        // brightening.
        g.fillRoundedRectangle ((isMouseDown ? thumb : thumb.reduced (2)).toFloat(), 2.0f);
    }
}
