/*
 * Implements a band handle that draws itself and hands mouse input to its Eq3DispPanel parent,
 * plus the constrainer that clamps a dragged handle's position. A press marks this handle active
 * on the display and passes the event on in the display's coordinates. Drags, releases and double
 * clicks go to the parent too. resized builds the band's letter once and refits it, and createPath
 * rebuilds disc, letter and ring for the hover state.
 */
#include "panels/fx/ThreeBandDispPosComp.h"

#include "foundation/lookandfeel/QoTypefaces.h"
#include "panels/fx/Eq3DispPanel.h"

void MyConstrainer2::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&, const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;
    // Limit x 0, width 100, handle height 20: half is 10, so x is held between -10 and 90, which
    // keeps a 20-wide handle's centre between 0 and 100. The previous bounds, the limits argument
    // and the stretch flags are not used.
    const auto half = (int) (0.5 * bounds.getHeight());
    const auto clampTo = [half] (int position, int start, int size) { return position < start - half ? start - half : juce::jmin (position, start + size - half); };
    bounds.setPosition (clampTo (bounds.getX(), limit.getX(), limit.getWidth()), clampTo (bounds.getY(), limit.getY(), limit.getHeight()));
}

ThreeBandDispPosComp::ThreeBandDispPosComp (int bandIndex) : band (bandIndex)
{
    // Because of this order, the ring draws above the letter and the letter above the disc. None
    // of them takes clicks, so clicks reach the handle.
    for (auto* part : { &disc, &letter, &ring })
    {
        addAndMakeVisible (*part);
        part->setInterceptsMouseClicks (false, false);
    }
    disc.setFill (handleColour);
    letter.setFill (juce::Colour (0xff202020));
    ring.setFill (juce::Colour (0xff303030));
}

void ThreeBandDispPosComp::mouseDown (const juce::MouseEvent& e)
{
    // The press's own buttons, not the live state, which may have moved on by now.
    auto* display = findParentComponentOfClass<Eq3DispPanel>();
    if (display == nullptr || e.mods.isRightButtonDown())
        return;
    display->setActiveHandle (this);
    display->mouseDown (e.getEventRelativeTo (getParentComponent()));
}

void ThreeBandDispPosComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e);
}

void ThreeBandDispPosComp::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void ThreeBandDispPosComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDoubleClick (e.getEventRelativeTo (parent));
}

void ThreeBandDispPosComp::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    const auto h = bounds.getHeight();
    // The letter is shaped only once, from band index 0, 1 or 2; later resizes rescale the stored
    // path.
    if (letterPath.isEmpty() && band >= 0 && band <= 2)
    {
        juce::GlyphArrangement glyphs;
        const juce::Font font (getTypefaceForName ("Numb"));
        glyphs.addFittedText (font.withHeight (0.85f * h).boldened(), juce::String::charToString ("LMH"[band]), bounds.getX(), bounds.getY(),
                              bounds.getWidth(), h, juce::Justification::centred, 1, 0.8f);
        glyphs.createPath (letterPath);
    }
    // The letter is fitted, keeping its proportions, into the bounds inset by a quarter of the
    // height on each side: h = 20 leaves a box 10 high.
    if (! letterPath.isEmpty())
        letterPath.scaleToFit (bounds.getX() + h / 4.0f, bounds.getY() + h / 4.0f, juce::jmax (bounds.getWidth() - h / 2.0f, 0.0f),
                               juce::jmax (h - h / 2.0f, 0.0f), true);
    createPath();
}

void ThreeBandDispPosComp::createPath()
{
    const auto bounds = getLocalBounds().toFloat();
    const auto h = bounds.getHeight();
    juce::Path ellipse;
    ellipse.addEllipse (bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    const auto outlineOf = [&ellipse] (float thickness)
    {
        juce::Path stroked;
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, ellipse);
        return stroked;
    };
    if (isMouseOverOrDragging (false))
    {
        disc.setPath (ellipse);
        letter.setFill (juce::Colour (0xff202020));
        // A handle 16 high gets a ring 1.6 thick; from 20 up the ring stays at 2.
        ring.setPath (outlineOf (h < 10.0f ? 1.0f : juce::jmin (0.1f * h, 2.0f)));
    }
    else
    {
        disc.setPath (outlineOf (1.0f));
        letter.setFill (handleColour);
        ring.setPath (juce::Path());
    }
    letter.setPath (letterPath);
}
