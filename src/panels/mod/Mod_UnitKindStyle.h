#pragma once

#include "data/ModId.h"
#include "foundation/QoVantor_ColorTheme.h"

/** How a modulation unit kind shows in the rack: its title word, unit-preset extension
    , width factor (the panel's width over the row
    height), and header colour, taken from its theme colour darkened by an amount. */
struct Mod_UnitKindStyle
{
    const char* titleWord;
    const char* presetExtension;
    float widthFactor;
    juce::Colour QoVantor_ColorTheme::*themeColour;
    float darkenBy;
    float titleFontSize;
    bool offersPresets; // the macro and math panels' menus hold no preset entries

    static const Mod_UnitKindStyle& of (ModKind);

    // The unit's title, such as "LFO3"; the two macro units read "MCR1-4" and "MCR5-8".
    static juce::String titleFor (ModId unit);
};
