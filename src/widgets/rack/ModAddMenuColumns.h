#pragma once

#include "data/ModId.h"
#include "foundation/QoVantor_ColorTheme.h"

#include <array>
#include <functional>
#include <iterator>

/** The modulation add menus' columns in label order; kinds without buttons lie right of
    the visible width. */
namespace ModAddMenuColumns
{
struct Column
{
    const char* label;
    juce::Colour QoVantor_ColorTheme::*colour;
    ModId firstUnit;
    int numButtons;
};

using Theme = QoVantor_ColorTheme;

inline const Column columns[] {
    { "LFO", &Theme::lfoColor, ModIds::firstLfo, 8 },
    { "2DLFO", &Theme::twodLfoColor, ModIds::firstTwodLfo, 4 },
    { "RND", &Theme::rndColor, ModIds::firstRnd, 4 },
    { "ENVF", &Theme::envfColor, ModIds::firstEnvf, 4 },
    { "XY", &Theme::xyColor, ModIds::firstXy, 4 },
    { "STPSQ", &Theme::stepSeqColor, ModIds::firstStepSeq, 0 },
    { "GATESQ", &Theme::gateSeqColor, ModIds::firstGateSeq, 0 },
    { "SHAPER", &Theme::shaperColor, ModIds::firstShaper, 0 },
    { "MACRO", &Theme::macroColor, ModIds::firstMacro, 0 },
    { "MATH", &Theme::mathColor, ModIds::firstMath, 0 },
};
constexpr int numColumns = (int) std::size (columns);
constexpr int visibleColumns = 5;

using Labels = std::array<juce::Label, numColumns>;
using Buttons = std::array<juce::TextButton, ModIds::numSources>;

// Adds the labels (labelTexts, or the kinds' own names when null) and the numbered
// buttons of the kinds to the menu; a unit that cannot be added is disabled, a click on
// one calls onChosen with its ModId.
void setUp (juce::Component& menu, Labels&, Buttons&, const char* const* labelTexts, float labelFontSize, const std::array<bool, ModIds::numSources>& available,
            juce::LookAndFeel& labelLook, juce::LookAndFeel& buttonLook, const std::function<void (ModId)>& onChosen);
void layOut (Labels&, Buttons&, int width, int height);
} // namespace ModAddMenuColumns
