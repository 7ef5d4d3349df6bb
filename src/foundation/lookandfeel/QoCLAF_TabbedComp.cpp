/*
 * Lays out and draws tab bar buttons. getTabButtonBestWidth measures the text and adds the extra
 * component's size, then bestWidthFor clamps the result. getTabButtonExtraComponentBounds carves
 * the extra component's room out of the text area. drawTabButton fills the tab and outlines its
 * sides, then picks a text colour. It lays the text out in unrotated length by depth coordinates,
 * and textTransform moves it into place for the bar's orientation. drawTabAreaBehindFrontButton
 * adds a fading shadow and an outline line along one edge of the bar.
 */
#include "QoCLAF_TabbedComp.h"

namespace
{
// Tabs at the left or right form a vertical bar, whose length runs along the height.
bool isVerticalBar (const juce::TabBarButton& b)
{
    const auto o = b.getTabbedButtonBar().getOrientation();
    return o == juce::TabbedButtonBar::TabsAtLeft || o == juce::TabbedButtonBar::TabsAtRight;
}

// Length along the bar and depth across it of the button's text area.
std::pair<float, float> lengthAndDepth (const juce::TabBarButton& b, juce::Rectangle<int> area)
{
    const auto w = static_cast<float> (area.getWidth()), h = static_cast<float> (area.getHeight());
    return isVerticalBar (b) ? std::make_pair (h, w) : std::make_pair (w, h);
}

// Top and bottom bars only shift the text to the area's corner. Right bars rotate it a quarter
// turn clockwise about the area's top-right corner, so it reads downward and its depth extends
// leftward. Left bars get the identity, so the text is drawn unrotated from the button's origin.
juce::AffineTransform textTransform (const juce::TabBarButton& b, juce::Rectangle<int> area)
{
    switch (b.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
            return juce::AffineTransform::translation (area.toFloat().getTopLeft());
        case juce::TabbedButtonBar::TabsAtRight:
            return juce::AffineTransform::rotation (1.5707964f).translated (static_cast<float> (area.getRight()),
                                                                           static_cast<float> (area.getY()));
        case juce::TabbedButtonBar::TabsAtLeft:
        default:
            return {};
    }
}
} // namespace

int QoCLAF_TabbedComp::getTabButtonSpaceAroundImage() { return 0; }

int QoCLAF_TabbedComp::getTabButtonOverlap (int) { return -1; }

int QoCLAF_TabbedComp::bestWidthFor (float textWidth, int extra, int tabDepth)
{
    // Truncated text width minus 2 plus the extra size, clamped to 2.2 to 10 times the depth.
    // Example at depth 20: text 30.7 gives 28, raised to 44, and text 300 gives 298, capped at
    // 200.
    const auto width = static_cast<int> (textWidth) + 2 * -1 + extra;
    return juce::jlimit (juce::roundToInt (2.2f * static_cast<float> (tabDepth)), 10 * tabDepth, width);
}

int QoCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    // The text is measured in the default typeface at 0.6 of the depth and trimmed the same way as
    // for drawing.
    const juce::Font font (0.6f * static_cast<float> (tabDepth));
    int extra = 0;
    if (auto* c = button.getExtraComponent())
        extra = isVerticalBar (button) ? c->getHeight() : c->getWidth();
    return bestWidthFor (font.getStringWidthFloat (button.getButtonText().trim()), extra, tabDepth);
}

// textArea is taken by reference and shrinks by the part returned here. The cut never exceeds the
// text area.
juce::Rectangle<int> QoCLAF_TabbedComp::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                          juce::Rectangle<int>& textArea,
                                                                          juce::Component& comp)
{
    const bool before = button.getExtraComponentPlacement() == juce::TabBarButton::beforeText;
    const auto cutW = juce::jmin (comp.getWidth(), textArea.getWidth());
    const auto cutH = juce::jmin (comp.getHeight(), textArea.getHeight());

    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            // Left bars put "before" at the bottom and right bars put it at the top.
            return before ? textArea.removeFromBottom (cutH) : textArea.removeFromTop (cutH);
        case juce::TabbedButtonBar::TabsAtRight:
            return before ? textArea.removeFromTop (cutH) : textArea.removeFromBottom (cutH);
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            if (before)
                return textArea.removeFromLeft (cutW);
            {
                // After the text on a horizontal bar, the component is inset 10 % of the text
                // height top and bottom. Example: height 20 gives 2 px each side.
                const auto inset = static_cast<int> (0.1f * static_cast<float> (textArea.getHeight()));
                return textArea.removeFromRight (cutW).reduced (0, inset);
            }
    }
}

void QoCLAF_TabbedComp::createTabTextLayout (const juce::TabBarButton& button, float length, float depth,
                                             juce::Colour colour, juce::TextLayout& layout)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (button.getButtonText().trim(), makeFont ("Medium", 0.75f * depth), colour);
    layout.createLayout (s, length);
}

void QoCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto active = button.getActiveArea();
    const auto bkg = button.getTabBackgroundColour();
    const bool front = button.getToggleState();

    // The front tab uses its own colour, darkened on hover. Back tabs use a fixed dark grey,
    // brightened on hover.
    g.setColour (front ? bkg.darker (isMouseOver ? 0.15f : 0.0f) : juce::Colour (0xff202020).brighter (isMouseOver ? 0.1f : 0.0f));
    g.fillRect (active);

    const auto o = button.getTabbedButtonBar().getOrientation();
    auto r = active;
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Outlines every side except the one facing the content. Each removeFrom also shrinks r, so no
    // corner pixel is painted twice.
    if (o != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (r.removeFromTop (1));
    if (o != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (r.removeFromBottom (1));
    if (o != juce::TabbedButtonBar::TabsAtRight)
        g.fillRect (r.removeFromLeft (1));
    if (o != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (r.removeFromRight (1));

    // By default the text contrasts with the tab colour and its alpha shows the state. A colour
    // set on the bar comes first and one set on this look second, and either one replaces the
    // state alpha.
    auto colour = bkg.contrasting (1.0f);
    colour = colour.withMultipliedAlpha (! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown) ? 1.0f : 0.8f);
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        const auto id = front ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;
        if (bar->isColourSpecified (id))
            colour = bar->findColour (id);
        else if (isColourSpecified (id))
            colour = findColour (id);
    }

    const auto area = button.getTextArea();
    const auto [length, depth] = lengthAndDepth (button, area);
    juce::TextLayout layout;
    createTabTextLayout (button, length, depth, colour, layout);

    // The saved state restores the transform after the text is drawn.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (textTransform (button, area));
    layout.draw (g, { length, depth });
}

// Fits trimmed text on one line, allowing horizontal shrinking to 50 %. It is underlined while the
// button has keyboard focus.
void QoCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool, bool)
{
    const auto area = button.getTextArea();
    const auto [length, depth] = lengthAndDepth (button, area);
    auto font = makeFont ("SemiBold", 0.9f * depth);
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (textTransform (button, area));
    g.setColour (juce::Colour (button.getToggleState() ? 0xffd0d0d0 : 0xff909090));
    g.setFont (font);
    g.drawFittedText (button.getButtonText().trim(), 0, 0, static_cast<int> (length), static_cast<int> (depth),
                      juce::Justification::centred, 1, 0.5f);
}

void QoCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    // The shadow is darker on an enabled bar.
    const auto alpha = bar.isEnabled() ? 0.08f : 0.04f;
    const auto fw = static_cast<float> (w), fh = static_cast<float> (h);

    juce::Point<float> p1, p2;
    juce::Rectangle<int> shadow, line;
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtBottom:
            p1 = { 0, 0 };
            p2 = { 0, 0.15f * fh };
            shadow = { 0, 0, w, static_cast<int> (0.15f * fh) };
            line = { 0, 0, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            p1 = { 0, 0 };
            p2 = { 0.15f * fw, 0 };
            shadow = { 0, 0, static_cast<int> (0.15f * fw), h };
            line = { 0, 0, 1, h };
            break;
        // Top and left bars, and any other orientation, shade upward from the bottom edge over 15
        // % of the height. Example: h = 30 gives a shadow from y = 25, 5 px tall, and the line at
        // y = 29.
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtLeft:
        default:
        {
            p1 = { 0, fh };
            p2 = { 0, 0.85f * fh };
            const auto y = static_cast<int> (0.85f * fh);
            shadow = { 0, y, w, h - y };
            line = { 0, h - 1, w, 1 };
            break;
        }
    }

    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (alpha), p1, juce::Colours::transparentBlack, p2, false));
    // The gradient fill is enlarged by 2 px on every side.
    g.fillRect (shadow.getX() - 2, shadow.getY() - 2, juce::jmax (shadow.getWidth() + 4, 0), juce::jmax (shadow.getHeight() + 4, 0));
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    g.fillRect (line);
}
