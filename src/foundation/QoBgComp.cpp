/*
 * Paints one fixed colour over its whole area; it is opaque, buffered to an image, and lets mouse
 * clicks through.
 */
#include "foundation/QoBgComp.h"

QoBgComp::QoBgComp (juce::Colour fillColour)
    : colour (fillColour)
{
    setOpaque (true);
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
}

void QoBgComp::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
