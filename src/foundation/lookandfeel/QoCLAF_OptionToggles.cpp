/*
 * Draws three kinds of buttons in which the button text is a key as well as a label. For the
 * option toggles, iconFor maps the text to an icon, and "----" marks an empty slot that never
 * shows the on colour or the hover stroke. The backgrounds share one pattern: a rounded rectangle
 * from the inset bounds, filled with the on colour when active, stroked in the "outlineColor"
 * property colour (grey by default), then stroked again thicker on hover. Preset buttons use their
 * own icon table with per-icon margins and fall back to fitted text.
 */
#include "QoCLAF_OptionToggles.h"

using QoLookDrawing::fillIcon;

namespace
{
// Compared against the button text to detect an empty slot.
const juce::String emptySlot ("----");

// Strips f times the height from the top and the bottom. Example: h = 25 and f = 0.12 give y = 3
// and height 19. The height is clamped at 0 when f exceeds 0.5.
juce::Rectangle<float> verticallyReduced (const juce::Button& b, float f)
{
    const auto h = static_cast<float> (b.getHeight());
    return { 0.0f, f * h, static_cast<float> (b.getWidth()), juce::jmax (h - 2.0f * f * h, 0.0f) };
}
} // namespace

// The match is exact and case-sensitive. Texts that are not in the table, including "Bi", give
// numIcons, and callers then draw no icon.
QoIcon QoCLAF_LfoButton::iconFor (const juce::String& text, bool toggle)
{
    struct Entry
    {
        const char* text;
        QoIcon icon;
    };
    static constexpr Entry table[] = {
        { "Sync", QoIcon::metronome }, { "Phi", QoIcon::phi },       { "Exp", QoIcon::exp },         { "Sat", QoIcon::sat },
        { "Lin", QoIcon::interpLin },  { "Ext", QoIcon::extIn },     { "Open", QoIcon::openNew },    { "Close", QoIcon::close },
        { "Connect", QoIcon::connect }, { "Trash", QoIcon::trash },  { "Dice", QoIcon::dice },       { "Add", QoIcon::add },
        { "xfb", QoIcon::cross },      { "inv", QoIcon::inv },       { "pingpong", QoIcon::pingPong }, { "duck", QoIcon::duck },
    };
    // "SC" is tested first because its icon depends on the toggle state.
    if (text == "SC")
        return toggle ? QoIcon::sidechainOn : QoIcon::sidechain;
    for (const auto& e : table)
        if (text == e.text)
            return e.icon;
    return QoIcon::numIcons;
}

void QoCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const bool enabled = b.isEnabled();
    // A slot is live only when it is enabled and not empty, and only a live slot gets the hover
    // stroke.
    const bool live = enabled && b.getButtonText() != emptySlot;
    g.fillAll (c.offFill);

    const auto r = QoLookDrawing::insetRect (b.getLocalBounds());
    juce::Path p;
    p.addRoundedRectangle (r, 1.8f);

    // A disabled button is drawn unfilled even when toggled.
    if (b.getToggleState() && enabled)
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }
    // The "Bi" diagonal is added to the same path, so it receives the outline and the hover stroke
    // together with the frame.
    if (b.getButtonText() == "Bi")
    {
        const auto d = QoLookDrawing::reducedBy (r, 0.1f * r.getHeight());
        p.startNewSubPath (d.getBottomLeft());
        p.lineTo (d.getTopRight());
    }

    g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colour (0xff808080)));
    g.strokePath (p, juce::PathStrokeType (1.0f));
    if (live && hover)
    {
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (2.0f));
    }
}

void QoCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;

    const QoButtonColours c (b);
    const auto text = b.getButtonText();
    // An empty slot keeps the off colour even when toggled or pressed. Hover darkens the colour by
    // 0.2.
    const bool on = (b.getToggleState() || b.isDown()) && text != emptySlot;
    const auto colour = (on ? c.onText : c.offText).darker (b.isMouseOver() ? 0.2f : 0.0f);

    // The margin is 12 % of the height, truncated to whole pixels. Example: height 25 gives n = 3
    // and an area 19 high.
    const auto n = static_cast<float> (static_cast<int> (0.12f * static_cast<float> (b.getHeight())));
    auto area = juce::Rectangle<float> (0.0f, n, static_cast<float> (b.getWidth()),
                                        juce::jmax (static_cast<float> (b.getHeight()) - 2.0f * n, 0.0f));

    if (text == "Bi")
    {
        const auto R = QoLookDrawing::reducedBy (area, 0.1f * area.getHeight());
        // "+" fills the upper-left half and "-" the lower-right half. Each is 0.6 of the height,
        // so they overlap by 0.2.
        drawText (g, "+", "Bold", { R.getX(), R.getY(), 0.5f * R.getWidth(), 0.6f * R.getHeight() }, 1.9f, colour,
                  juce::Justification::centred);
        drawText (g, "-", "Bold",
                  { R.getX() + 0.5f * R.getWidth(), R.getY() + 0.4f * R.getHeight(), 0.5f * R.getWidth(), 0.6f * R.getHeight() },
                  2.5f, colour, juce::Justification::centred);
        return;
    }

    // These two icons get extra margin: "SC" by 6 % of the width, "Lin" by 10 % of the height.
    if (text == "SC")
        area = QoLookDrawing::reducedBy (area, 0.06f * area.getWidth());
    else if (text == "Lin")
        area = QoLookDrawing::reducedBy (area, 0.1f * area.getHeight());

    const auto icon = iconFor (text, b.getToggleState());
    if (icon != QoIcon::numIcons)
        fillIcon (g, icons->get (icon), area, colour);
}

void QoCLAF_CtrlPanelButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const bool enabled = b.isEnabled();
    const auto text = b.getButtonText();
    const bool live = enabled && text != emptySlot;
    // Unlike the option toggle, a held mouse button also counts as on.
    const bool on = enabled && (b.getToggleState() || b.isMouseButtonDown (false));
    g.fillAll (c.offFill);

    juce::Path p;
    p.addRoundedRectangle (QoLookDrawing::insetRect (b.getLocalBounds()), 1.8f);
    if (on)
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }
    g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colour (0xff808080)));
    g.strokePath (p, juce::PathStrokeType (1.0f));

    // Disabled or empty buttons stop after the frame, with no content and no hover stroke.
    if (! live)
        return;

    auto area = verticallyReduced (b, 0.12f);
    // With "svg" equal to 1, only "Menu", "Trash" and "Dice" draw an icon, and any other text
    // draws nothing.
    if (QoLookProps::readInt (b, QoPropKey::svg, 0, 0, 2) == 1)
    {
        const auto icon = text == "Menu" ? QoIcon::menuSmall : text == "Trash" ? QoIcon::trash : text == "Dice" ? QoIcon::dice : QoIcon::numIcons;
        if (text == "Menu")
            area = QoLookDrawing::reducedBy (area, 0.1f * area.getHeight());
        if (icon != QoIcon::numIcons)
            fillIcon (g, icons->get (icon), area, on ? c.onText : c.offText);
    }
    else
    {
        // Text mode takes its face and size from properties and its colour from the Label text
        // colour id, not from the button colours.
        drawText (g, text, QoLookProps::readText (b, QoPropKey::fontFace, "Medium"), area,
                  QoLookProps::readNumber (b, QoPropKey::fontSize, 0.65f, 0.0f, 4.0f), b.findColour (juce::Label::textColourId),
                  juce::Justification::centred);
    }

    if (hover)
    {
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (2.0f));
    }
}

void QoCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    // Buttons one pixel or smaller in either direction are not drawn.
    if (b.getWidth() <= 1 || b.getHeight() <= 1)
        return;

    const QoButtonColours c (b);
    const bool enabled = b.isEnabled();
    const bool toggle = b.getToggleState();

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), 8.0f);
    // A toggled button uses the on fill, darkened by 0.38 when disabled. An untoggled button uses
    // the off fill whether or not it is enabled.
    g.setColour (toggle ? c.onFill.darker (enabled ? 0.0f : 0.38f) : c.offFill);
    g.fillPath (p);

    // Hover darkens the fill again and adds a 1 px outline in the on colour.
    if (enabled && hover)
    {
        g.setColour (toggle ? c.onFill.darker (0.2f) : c.offFill.darker (0.55f));
        g.fillPath (p);
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}

void QoCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const QoButtonColours c (b);
    const auto h = static_cast<float> (b.getHeight());
    // Example: with the default factor 0.65 and a height of 20, the point height is 13.
    const auto pointHeight = QoLookProps::readNumber (b, QoPropKey::fontSize, 0.65f, 0.0f, 4.0f) * h;
    g.setFont (makeFont ("Medium", pointHeight).withPointHeight (pointHeight));

    const bool toggle = b.getToggleState();
    auto colour = (b.isDown() || toggle ? c.onText : c.offText).darker (b.isEnabled() ? 0.0f : 0.8f);
    if (toggle)
        colour = QoLookProps::readColour (b, QoPropKey::svgOnColor, juce::Colour (0xff616263));

    const auto text = b.getButtonText();
    struct Entry
    {
        const char* text;
        QoIcon icon;
        float margin;
    };
    static constexpr Entry table[] = {
        { "<", QoIcon::arrowLeft, 0.25f }, { ">", QoIcon::arrowRight, 0.25f }, { "Undo", QoIcon::undo, 0.17f },
        { "Redo", QoIcon::redo, 0.17f },   { "Menu", QoIcon::menu, 0.25f },
    };
    // "Bottom" draws no text or icon.
    if (text == "Bottom")
        return;
    for (const auto& e : table)
    {
        if (text == e.text)
        {
            // Example: "<" at h = 20 gives n = 5, so the icon area is 10 high.
            const auto n = static_cast<float> (static_cast<int> (e.margin * h));
            fillIcon (g, icons->get (e.icon), { 0.0f, n, static_cast<float> (b.getWidth()), juce::jmax (h - 2.0f * n, 0.0f) },
                      colour);
            return;
        }
    }

    g.setColour (colour);
    // Any other text is fitted on one line and may shrink horizontally to 30 %.
    g.drawFittedText (text, b.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
