/*
 * Draws icon buttons whose picture comes from the shared icon store via fillIcon, chosen by the
 * "svgname" property, by the button text or fixed per class. Backgrounds flood the bounds with
 * offFill or a "bgColor" property, then add plates, frames or hover outlines; icons take onText
 * when selected and offText otherwise, some also requiring the button to be enabled or counting a
 * press as selected. QoIcon::numIcons serves as "no icon" in the name lookups, and callers draw
 * nothing for it.
 */
#include "QoCLAF_IconButtons.h"

using QoLookDrawing::fillIcon;

QoIcon QoCLAF_SvgButton::iconFor (const juce::String& name, bool toggle)
{
    struct Entry
    {
        const char* name;
        QoIcon icon;
    };
    static constexpr Entry table[] = {
        { "power", QoIcon::onoff },       { "menu", QoIcon::menu },        { "<", QoIcon::arrowLeft },
        { ">", QoIcon::arrowRight },      { "mod", QoIcon::mod },          { "show", QoIcon::circleArrow },
        { "sync", QoIcon::metronome },    { "rev", QoIcon::back },         { "lock", QoIcon::lock },
    };
    // "minimize" is checked before the table because its icon depends on the toggle: toggled gives
    // panelShow, otherwise panelHide.
    if (name == "minimize")
        return toggle ? QoIcon::panelShow : QoIcon::panelHide;
    // Names compare exactly and case-sensitively, so "sync" gives the metronome but "Sync" gives
    // numIcons.
    for (const auto& e : table)
        if (name == e.name)
            return e.icon;
    return QoIcon::numIcons;
}

void QoCLAF_SvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);

    // A missing "svgname" reads as empty text, selects no icon, and leaves only the fill and any
    // hover frame.
    const auto icon = iconFor (QoLookProps::readText (b, QoPropKey::svgName, {}), b.getToggleState());
    if (icon != QoIcon::numIcons)
    {
        // Inset by 1% of the height, e.g. 0.3 px on a 30 px button.
        const auto area = QoLookDrawing::reducedBy (b.getLocalBounds().toFloat(), 0.01f * static_cast<float> (b.getHeight()));
        fillIcon (g, icons->get (icon), area, b.getToggleState() && b.isEnabled() ? c.onText : c.offText,
                  QoButtonLook::iconScale (b));
    }

    // The hover frame is drawn whether or not the button is enabled.
    if (hover)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (b.getLocalBounds(), 1);
    }
}

void QoCLAF_LockButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const auto r0 = QoLookDrawing::insetRect (b.getLocalBounds());
    g.setColour (juce::Colour (0xff101010));
    // The plate below is drawn over this dark rounded base, starting at (1, 1) and one pixel
    // smaller.
    g.fillRoundedRectangle (r0, 4.0f);

    const juce::Rectangle<float> plate (1.0f, 1.0f, juce::jmax (r0.getWidth() - 1.0f, 0.0f), juce::jmax (r0.getHeight() - 1.0f, 0.0f));
    g.setColour (c.offFill);
    g.fillRoundedRectangle (plate, 4.0f);
    // onFill covers the plate whenever toggled, even on a disabled button, while the icon colour
    // below also requires it to be enabled.
    if (b.getToggleState())
    {
        g.setColour (c.onFill);
        g.fillRoundedRectangle (plate, 4.0f);
    }

    if (hover)
    {
        g.setColour (juce::Colours::white);
        QoLookDrawing::strokeFrame (g, r0, 1.0f);
    }

    // The padlock is inset by 14% of the frame's height.
    fillIcon (g, icons->get (QoIcon::lock), QoLookDrawing::reducedBy (r0, 0.14f * r0.getHeight()),
              b.getToggleState() && b.isEnabled() ? c.onText : c.offText);
}

void QoCLAF_CircleArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover,
                                                     bool)
{
    const QoButtonColours c (b);
    // A press shows the on colour like a toggle; the enabled state is not checked.
    const bool on = b.getToggleState() || b.isDown();
    g.fillAll (c.offFill);

    // Any "svgname" other than "cate", including none, gives the circle arrow.
    const auto icon = QoLookProps::readText (b, QoPropKey::svgName, {}) == "cate" ? QoIcon::category : QoIcon::circleArrow2;
    fillIcon (g, icons->get (icon),
              QoLookDrawing::reducedBy (b.getLocalBounds().toFloat(), 0.01f * static_cast<float> (b.getHeight())),
              on ? c.onText : c.offText);

    if (hover)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (b.getLocalBounds(), 1);
    }
}

void QoCLAF_PauseButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    g.fillAll (QoButtonColours (b).offFill);
    // The hover frame appears only on enabled buttons.
    if (b.isEnabled() && hover)
    {
        g.setColour (juce::Colour (0xff808080));
        QoLookDrawing::strokeFrame (g, QoLookDrawing::insetRect (b.getLocalBounds()), 1.0f);
    }
}

void QoCLAF_PauseButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    // Without an "svgname" the button shows the pause icon; names other than the three listed draw
    // nothing.
    const auto name = QoLookProps::readText (b, QoPropKey::svgName, "pause");
    const auto icon = name == "pause" ? QoIcon::pause : name == "reverse" ? QoIcon::reverse : name == "repeat" ? QoIcon::repeat : QoIcon::numIcons;
    if (icon == QoIcon::numIcons)
        return;
    const QoButtonColours c (b);
    fillIcon (g, icons->get (icon), QoButtonLook::reducedByHeight (b, 0.1f), b.getToggleState() ? c.onText : c.offText);
}

void QoCLAF_SyncButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colour (0xff202020)));

    // Inset by half a pixel so the 1 px outline drawn on the plate's edge spans 0 to 1 px and
    // stays inside the bounds.
    const juce::Rectangle<float> plate (0.5f, 0.5f, static_cast<float> (b.getWidth() - 1), static_cast<float> (b.getHeight() - 1));
    // The "corner" radius defaults to 0 and is held between 0 and half the plate's shorter side,
    // e.g. at most 9.5 on a 40 by 20 button.
    const auto corner = QoLookProps::readNumber (b, QoPropKey::corner, 0.0f, 0.0f, 0.5f * juce::jmax (0.0f, juce::jmin (plate.getWidth(), plate.getHeight())));
    const bool enabled = b.isEnabled();

    g.setColour (b.getToggleState() && enabled ? c.onFill : c.offFill);
    g.fillRoundedRectangle (plate, corner);
    // The outline is fully opaque only while an enabled button is hovered, at 60% otherwise.
    g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colour (0xff101010)).withAlpha (enabled && hover ? 1.0f : 0.6f));
    g.drawRoundedRectangle (plate, corner, 1.0f);
}

void QoCLAF_SyncButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    fillIcon (g, icons->get (QoIcon::metronome), QoButtonLook::reducedByHeight (b, 0.1f), b.getToggleState() ? c.onText : c.offText);
}

void QoCLAF_DiceButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const bool enabled = b.isEnabled();
    // isMouseButtonDown(false) makes a held press show the on colour; a disabled dice shows only
    // the fill.
    const bool on = (b.getToggleState() || b.isMouseButtonDown (false)) && enabled;
    g.fillAll (c.offFill);
    if (! enabled)
        return;

    const auto h = static_cast<float> (b.getHeight());
    // The icon spans the full width with 12% of the height left above and below.
    const juce::Rectangle<float> area (0.0f, 0.12f * h, static_cast<float> (b.getWidth()), juce::jmax (h - 0.24f * h, 0.0f));
    // Hover darkens an unselected icon slightly; a selected one keeps onText.
    fillIcon (g, icons->get (QoIcon::dice), area, on ? c.onText : c.offText.darker (hover ? 0.2f : 0.0f));
}

void QoCLAF_ClearButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const auto r = QoLookDrawing::insetRect (b.getLocalBounds());
    g.fillAll (c.offFill);
    g.setColour (c.onFill);
    // The frame is drawn in onFill even when disabled, while the cross below only on enabled
    // buttons.
    QoLookDrawing::strokeFrame (g, r, 1.0f);
    if (! b.isEnabled())
        return;

    // The cross runs corner to corner and turns onText only while pressed, not when toggled.
    g.setColour (b.isDown() ? c.onText : c.offText);
    g.drawLine (r.getX(), r.getY(), r.getRight(), r.getBottom(), 1.0f);
    g.drawLine (r.getRight(), r.getY(), r.getX(), r.getBottom(), 1.0f);
    // Hover widens the frame to 2 px in light grey over the first one.
    if (hover)
    {
        g.setColour (juce::Colour (0xffd0d0d0));
        QoLookDrawing::strokeFrame (g, r, 2.0f);
    }
}

void QoCLAF_BackButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    g.fillAll (QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colours::black));
    // The "bgColor" fill goes down before the shared rounded option background is drawn over it.
    QoButtonLook::drawRoundedOptionBackground (g, b, hover, true);
}

void QoCLAF_BackButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    // The inset is 15% of the width, not the height, on every side.
    const auto area = QoLookDrawing::reducedBy (b.getLocalBounds().toFloat(), 0.15f * static_cast<float> (b.getWidth()));
    fillIcon (g, icons->get (QoIcon::back), area, b.getToggleState() ? c.onText : c.offText, QoButtonLook::iconScale (b));
}

void QoCLAF_ArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    // Only the text "<" gives the left arrow, any other text the right one; a press counts as
    // selected, and the background comes from QoCLAF_BackButton.
    fillIcon (g, icons->get (b.getButtonText() == "<" ? QoIcon::leftArrow : QoIcon::rightArrow),
              QoButtonLook::reducedByHeight (b, 0.19f), b.getToggleState() || b.isDown() ? c.onText : c.offText);
}
