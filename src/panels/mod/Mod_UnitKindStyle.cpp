/*
 * Keeps one display style per modulation unit kind in a table ordered like ModKind, and builds
 * unit titles from it.
 */
#include "panels/mod/Mod_UnitKindStyle.h"

namespace
{
using Theme = QoVantor_ColorTheme;

// By ModKind: a missing row does not compile.
const std::array<Mod_UnitKindStyle, numModKinds> styles { {
    { "LFO", ".mlfo", 0.7537699937820435f, &Theme::lfoColor, 1.1f, 0.9f, true },
    { "RND", ".mrnd", 0.8190955f, &Theme::rndColor, 1.1f, 0.9f, true },
    { "ENV", ".menvf", 0.75f, &Theme::envfColor, 1.0f, 0.9f, true },
    { "XY", ".mxy", 0.7f, &Theme::xyColor, 1.0f, 0.9f, true },
    { "STPSQ", ".mstpsq", 1.38f, &Theme::stepSeqColor, 1.1f, 0.9f, true },
    { "SHAPER", ".mshpr", 1.256281f, &Theme::shaperColor, 1.1f, 0.9f, true },
    { "2DLFO", ".m2dlfo", 0.944724f, &Theme::twodLfoColor, 1.0f, 0.85f, true },
    { "MCR", ".mmacr", 142.0f / 199.0f, &Theme::macroColor, 1.0f, 0.85f, false },
    { "GATESQ", ".mgtsq", 0.82f, &Theme::gateSeqColor, 1.1f, 0.9f, true },
    { "MATH", ".mmath", 0.6f, &Theme::mathColor, 1.3f, 0.85f, false },
} };
} // namespace

const Mod_UnitKindStyle& Mod_UnitKindStyle::of (ModKind kind)
{
    // Indexes the table directly by the kind's ordinal.
    return styles[(size_t) kind];
}

juce::String Mod_UnitKindStyle::titleFor (ModId unit)
{
    const auto kind = ModIds::kindOf (unit);
    // instance counts from the kind's first id, so the kind's third unit has instance 2 and reads,
    // for the LFO kind, "LFO3".
    const auto instance = unit - modUnitKind (kind).firstId;
    if (kind == ModKind::macro)
        return instance == 0 ? "MCR1-4" : "MCR5-8";
    return of (kind).titleWord + juce::String (instance + 1);
}
