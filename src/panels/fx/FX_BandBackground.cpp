/*
 * Fills the rounded box behind a band; place rebuilds its path from an area, so it must run on
 * each layout.
 */
#include "panels/fx/FX_BandBackground.h"

FX_BandBackground::FX_BandBackground (juce::Colour fill)
{
    setFill (fill);
    setInterceptsMouseClicks (false, false);
}

void FX_BandBackground::place (juce::Rectangle<int> area)
{
    juce::Path box;
    box.addRoundedRectangle (area.toFloat(), 2.0f);
    setPath (box);
}
