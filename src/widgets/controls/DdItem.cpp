/*
 * A drag handle for a modulation source: it shows a four-way arrow, brightened while the pointer
 * is over it, and dragging it carries the source name with a crosshair image. Entering and leaving
 * write the source's index, or "-1", to the editor host's indicated-source value. Resizing
 * rebuilds the drag image and refits the icon, which is also refitted on hover and enablement
 * changes.
 */
#include "widgets/controls/DdItem.h"

#include "engine/mod/ModSrcHandler.h"
#include "widgets/controls/QoEditorHost.h"

namespace
{
// A cross whose four arms end in arrowheads, in a 1180 x 1180 box.
juce::Path makeFourWayArrow()
{
    juce::Path p;
    // c is the centre; each shaft runs from y 290 to the centre, overlapping the arrowhead's base
    // at y 300 by 10 so no seam shows, and the head spans x 420 to 760. Each pass turns a copy a
    // further quarter about the centre.
    const float c = 590.0f, arm = 60.0f, head = 170.0f, neck = 300.0f;
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        juce::Path a;
        a.addRectangle (c - arm, neck - 10.0f, 2.0f * arm, c - neck + 10.0f);
        a.addTriangle (c, 0.0f, c - head, neck, c + head, neck);
        a.applyTransform (juce::AffineTransform::rotation ((float) quarter * juce::MathConstants<float>::halfPi, c, c));
        p.addPath (a);
    }
    return p;
}

// A square outline broken by four ticks, with a dot in its centre, in a 512 x
// 512 box.
juce::Path makeCrosshair()
{
    juce::Path p;
    // Each side of the square is two bars, 64 to 192 and 320 to 448, leaving a gap of 128 at its
    // middle; the 32-wide ticks reach 150 in from each edge of the box through those gaps.
    const float lo = 64.0f, hi = 448.0f, w = 32.0f, gap = 64.0f, c = 256.0f;
    p.addRectangle (lo, lo, c - gap - lo, w);
    p.addRectangle (c + gap, lo, hi - c - gap, w);
    p.addRectangle (lo, hi - w, c - gap - lo, w);
    p.addRectangle (c + gap, hi - w, hi - c - gap, w);
    p.addRectangle (lo, lo, w, c - gap - lo);
    p.addRectangle (lo, c + gap, w, hi - c - gap);
    p.addRectangle (hi - w, lo, w, c - gap - lo);
    p.addRectangle (hi - w, c + gap, w, hi - c - gap);
    p.addRectangle (c - w / 2, 0.0f, w, 150.0f);
    p.addRectangle (c - w / 2, 362.0f, w, 150.0f);
    p.addRectangle (0.0f, c - w / 2, 150.0f, w);
    p.addRectangle (362.0f, c - w / 2, 150.0f, w);
    p.addEllipse (c - 28.0f, c - 28.0f, 56.0f, 56.0f);
    return p;
}

void writeIndicatedSource (juce::Component& handle, const juce::String& sourceName, bool entering)
{
    auto* host = QoEditorHost::findFor (handle);
    if (host == nullptr)
        return;
    auto indicated = host->getIndicatedSourceValue();
    // On leaving, or when the value is empty, "-1" is written; otherwise the value becomes this
    // source's position in the handler's name list.
    if (! entering || indicated.toString().isEmpty())
    {
        indicated = "-1";
        return;
    }
    const juce::SharedResourcePointer<ModSrcHandler> names;
    indicated = names->sourceNames.indexOf (sourceName);
}
} // namespace

DdItem::DdItem (juce::String name, juce::Colour icon, juce::Colour background)
    : sourceName (std::move (name)), backgroundColour (background), iconColour (icon), arrowIcon (makeFourWayArrow())
{
    iconDrawable.setFill (iconColour);
    iconDrawable.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (iconDrawable);
    setTooltip ("Drag and drop this modulator to a crossed circle next to a "
                "parameter for assignment");
}

juce::Image DdItem::makeDragImage (int w, int h, float displayScale, juce::Colour colour)
{
    static const juce::Path crosshair = makeCrosshair();
    // Drawn at physical pixel size, 2.2 times the handle, then scaled back to logical size with at
    // least 10 pixels a side: a 20 x 20 handle at scale 2 gives 88 x 88, then 44 x 44. A scale of
    // zero or less counts as 1.
    const auto s = displayScale > 0.0f ? displayScale : 1.0f;
    const int pw = juce::jmax (juce::roundToInt (2.2f * s * (float) w), 1);
    const int ph = juce::jmax (juce::roundToInt (2.2f * s * (float) h), 1);

    juce::Image full (juce::Image::ARGB, pw, ph, true);
    {
        juce::Graphics g (full);
        g.setColour (colour);
        g.fillPath (crosshair, crosshair.getTransformToScaleToFit (0.0f, 0.0f, (float) pw, (float) ph, true));
    }
    return full.rescaled (juce::jmax ((int) ((float) pw / s), 10), juce::jmax ((int) ((float) ph / s), 10),
                          juce::Graphics::mediumResamplingQuality);
}

juce::Image DdItem::makeDragImageFor (const juce::Component& handle, juce::Colour colour)
{
    // The primary display's scale is used, whatever display holds the handle, or 1 when there is
    // none.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return makeDragImage (handle.getWidth(), handle.getHeight(), display != nullptr ? (float) display->scale : 1.0f, colour);
}

void DdItem::showIcon (juce::DrawablePath& drawable, const juce::Component& handle, juce::Path icon, juce::Colour colour,
                       bool pointerOver)
{
    // A disabled handle shows no icon.
    if (! handle.isEnabled())
    {
        drawable.setPath (juce::Path());
        return;
    }
    const auto area = handle.getLocalBounds().toFloat().reduced (1.0f);
    // The icon is a copy, so fitting it here leaves the caller's path unchanged.
    icon.applyTransform (icon.getTransformToScaleToFit (area.getX(), area.getY(), juce::jmax (area.getWidth(), 0.0f),
                                                        juce::jmax (area.getHeight(), 0.0f), true));
    drawable.setFill (colour.brighter (pointerOver ? 1.0f : 0.0f));
    drawable.setPath (icon);
}

bool DdItem::startDrag (juce::Component& handle, const juce::var& description, const juce::Image& image, const juce::MouseEvent& e)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&handle);
    // No drag starts without a container, while one is active, or with the right button; so later
    // mouseDrag calls never restart one.
    if (container == nullptr || container->isDragAndDropActive() || e.mods.isRightButtonDown())
        return false;
    container->startDragging (description, &handle, juce::ScaledImage (image, 1.0), true);
    return container->isDragAndDropActive();
}

void DdItem::mouseEnter (const juce::MouseEvent&)
{
    pointerOver = true;
    writeIndicatedSource (*this, sourceName, true);
    updateDrawable();
}

void DdItem::mouseExit (const juce::MouseEvent&)
{
    pointerOver = false;
    writeIndicatedSource (*this, sourceName, false);
    updateDrawable();
}

void DdItem::mouseDrag (const juce::MouseEvent& e)
{
    startDrag (*this, juce::var (sourceName), dragImage, e);
}

void DdItem::enablementChanged()
{
    updateDrawable();
}

void DdItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentWhite);
}

void DdItem::resized()
{
    // The drag image depends on the handle's size, so it is rebuilt here.
    dragImage = makeDragImageFor (*this, iconColour.withAlpha (0.6f));
    updateDrawable();
}

void DdItem::updateDrawable()
{
    showIcon (iconDrawable, *this, arrowIcon, iconColour, pointerOver);
}
