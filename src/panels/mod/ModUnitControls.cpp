#include "panels/mod/ModUnitControls.h"

#include "engine/mod/TwodLfoShapeHelper.h"
#include "panels/mod/ModValueText.h"

namespace
{
using Text = UnitValueText;
constexpr double lanes = 16, sources = ModIds::numSources, divisions = 13, clockTypes = 2, lastStep = 15,
                 waveforms = 7, operators = 2;
constexpr float freeRate = 0.3f;
constexpr auto percent = Text::custom (ModValueText::percent), hundredths = Text::custom (ModValueText::hundredths),
               signedOffset = Text::custom (ModValueText::signedOffset);
constexpr auto bipolarTip = "Bipolar switch, output signal becomes -1 ~ +1 range";

// The header's controls: what a unit preset never sets and the power never disables.
constexpr UnitControl power = UnitControl::toggle ("a0", "", "", true).keptFromPresets().ignoringPower();
constexpr UnitControl minimise = UnitControl::toggle ("z0", "", "", false).keptFromPresets().ignoringPower();
constexpr UnitControl lane = UnitControl::numbox ("0", "", "", 0.0f).withRange (0, lanes, 1).keptFromPresets().ignoringPower();

constexpr UnitControl option (const char* key, const char* text, const char* tooltip, bool on = false)
{
    return UnitControl::toggle (key, text, tooltip, on);
}

// A whole number 0 .. high that a control of the panel's own picks (a clock type, a waveform).
constexpr UnitControl choice (const char* key, float defaultValue, double high)
{
    return UnitControl::numbox (key, "", "", defaultValue).withRange (0, high, 1);
}

// The rate control's synced division and free rate, each with two modulation slots.
constexpr UnitControl division (float defaultValue)
{
    return UnitControl::knob ("j0", "", "", defaultValue).withRange (0, divisions, 1);
}
constexpr UnitControl freeRateKnob (float defaultValue) { return UnitControl::knob ("k0", "", "", defaultValue); }

constexpr UnitControl knob (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text, int slots)
{
    return UnitControl::knob (key, caption, tooltip, defaultValue, text).withSlots (slots);
}

// Each table lists a kind's controls in the order a new or initialised unit's values are
// written, each knob followed by its slots (a source and an amount each).

const UnitControl lfoControls[] {
    power,
    minimise,
    option ("z1", "Show", "Shows extra parameters").keptFromPresets().ignoringPower(),
    lane,
    option ("c0", "Bi", bipolarTip),
    option ("d0", "Phi", "Invert the waveform"),
    option ("e0", "Exp", "Squares the output signal"),
    option ("f0", "Sat", "Saturates the output signal"),
    option ("h0", "", ""),
    choice ("i0", 0, clockTypes),
    division (8),
    freeRateKnob (freeRate),
    choice ("g0", 0, waveforms),
    knob ("l0", "Phase", "Adjusts the start phase of the LFO", 0, Text::custom (ModValueText::degrees), 1),
    knob ("m0", "Offset", "Adjusts the offset level of the LFO", 0.5f, signedOffset, 1).drawnBipolar(),
    knob ("n0", "Smooth", "Controls the smoothness", 0, percent, 1),
    knob ("o0", "Level", "Controls the output level", 1, hundredths, 1),
};

const UnitControl rndControls[] {
    power,
    minimise,
    lane,
    option ("c0", "Bi", bipolarTip),
    option ("d0", "Lin", "Linear interpolation between points"),
    option ("h0", "", ""),
    choice ("i0", 0, clockTypes),
    division (8),
    freeRateKnob (freeRate),
    knob ("l0", "Smooth", "Controls the start smoothness", 0, percent, 1),
    knob ("m0", "Output", "Controls the output level", 1, hundredths, 1),
};

const UnitControl envfControls[] {
    power,
    minimise,
    lane,
    option ("c0", "Ext", "If active, the env follower will react to the side chain input signal"),
    knob ("d0", "In Gain", "Adjusts the input level", 0.5f, Text::custom (ModValueText::inputGain), 2).drawnBipolar(),
    knob ("e0", "Rise", "Controls the smoothness of the attack portion", 0, percent, 2),
    knob ("f0", "Fall", "Controls the smoothness of the release portion", freeRate, percent, 2),
    knob ("g0", "Delay", "Sets the delay time", 0, Text::custom (ModValueText::delayTime), 2),
};

// X and Y centred.
const UnitControl xyControls[] {
    power,
    minimise,
    lane,
    knob ("c0", "X", "Sets the X value", 0.5f, signedOffset, 2).drawnBipolar(),
    knob ("d0", "Y", "Sets the Y value", 0.5f, signedOffset, 2).drawnBipolar(),
};

// Synced at division 11 or free at 0.5, steps 1 to 16. The per-step values are the
// panel's own; whether its editor is open ("w0") stays the unit's.
const UnitControl stepSeqControls[] {
    power,
    minimise,
    option ("z1", "Show", "Shows extra parameters").keptFromPresets().ignoringPower(),
    lane,
    option ("c0", "Bi", "Bipolar switch"),
    option ("w0", "Open", "Opens the step seq editor window").keptFromPresets(),
    choice ("d0", 0, lastStep),
    choice ("e0", 15, lastStep),
    option ("h0", "", "", true),
    choice ("i0", 0, clockTypes),
    division (11),
    freeRateKnob (0.5f),
    knob ("f0", "Gate", "Controls the step gate time", 1, hundredths, 2),
    knob ("g0", "Output", "Controls the step level", 1, hundredths, 2),
    knob ("n0", "Shuffle", "Sets the shuffle amount +/- 100%", 0, percent, 1).withRange (-1, 1, 0).drawnBipolar(),
    knob ("o0", "Jitter", "Adding to small random signal to the output", 0, hundredths, 1),
    knob ("p0", "Smooth", "Controls the smoothness", 0, percent, 1),
};

// A unit preset carries the curve only.
const UnitControl shaperControls[] {
    power,
    minimise,
    lane,
    option ("c0", "Bi", "Bipolar switch").keptFromPresets(),
    option ("w0", "Open", "").keptFromPresets(),
    option ("h0", "", "").keptFromPresets(),
    choice ("i0", 0, clockTypes).keptFromPresets(),
    division (7).keptFromPresets(),
    freeRateKnob (0.5f).keptFromPresets(),
    knob ("f0", "Smooth", "Controls the smoothness", 0, hundredths, 2).keptFromPresets(),
    knob ("g0", "Output", "Controls the output level", 1, hundredths, 2).keptFromPresets(),
};

// The Lissajous figure, free rate 0.3 or synced division 7, Shape 0 and Size 1. "c0" to
// "f0" are bound to nothing but belong to the unit's stored form.
const UnitControl twodLfoControls[] {
    power,
    minimise,
    lane,
    option ("c0", "", ""),
    option ("d0", "", ""),
    option ("e0", "", ""),
    option ("f0", "", ""),
    option ("h0", "", ""),
    choice ("i0", 0, clockTypes),
    division (7),
    freeRateKnob (freeRate),
    choice ("s0", 0, TwodLfoShapeHelper::numFigures - 1),
    knob ("l0", "Shape", "Controls the shape", 0, hundredths, 1),
    knob ("m0", "Size", "Controls the shape size", 1, hundredths, 1),
};

// The unit's own controls; each macro's are written under its own head, and the unit
// has no power of its own.
const UnitControl macroControls[] {
    minimise,
    lane,
    choice ("y0", 0, 3).keptFromPresets(), // the number of macros shown, less one
};

// 16 steps, forward, with no shuffle; the cells are the panel's own.
const UnitControl gateSeqControls[] {
    power,
    minimise,
    lane,
    UnitControl::numbox ("c0", "", "Set the step size", 16).withRange (2, 16, 1),
    choice ("d0", 0, 9),
    option ("e0", "rev", "Reverses the running direction"),
    knob ("n0", "Shuffle", "Sets the shuffle amount +/- 100%", 0, percent, 2).withRange (-1, 1, 0).drawnBipolar(),
    option ("h0", "", "", true),
    choice ("i0", 0, clockTypes),
    division (11),
    freeRateKnob (0.5f),
};

const UnitControl mathControls[] {
    power,
    minimise,
    lane,
    choice ("c0", 0, sources),
    choice ("d0", 0, sources),
    choice ("e0", 0, sources),
    choice ("f0", 0, operators),
    choice ("g0", 0, operators),
    UnitControl::numbox ("h0", "Smooth", "Controls the smoothness", 0, percent),
    UnitControl::numbox ("i0", "", "Adjusts the volume of the source signal", 1),
    UnitControl::numbox ("j0", "", "Adjusts the volume of the source signal", 1),
    UnitControl::numbox ("k0", "", "Adjusts the volume of the source signal", 1),
    UnitControl::numbox ("l0", "Level", "Controls the output level", 1, hundredths),
};

// In ModKind order.
const UnitControlTable tables[] {
    { lfoControls, UnitInitOrder::tableOrder },     { rndControls, UnitInitOrder::tableOrder },
    { envfControls, UnitInitOrder::tableOrder },    { xyControls, UnitInitOrder::tableOrder },
    { stepSeqControls, UnitInitOrder::tableOrder }, { shaperControls, UnitInitOrder::tableOrder },
    { twodLfoControls, UnitInitOrder::tableOrder }, { macroControls, UnitInitOrder::tableOrder },
    { gateSeqControls, UnitInitOrder::tableOrder }, { mathControls, UnitInitOrder::tableOrder },
};
static_assert (std::size (tables) == numModKinds, "one control table per unit kind");
} // namespace

namespace ModUnitControls
{
const UnitControlTable& of (ModKind kind) { return tables[(size_t) kind]; }

const UnitControl& row (ModKind kind, const juce::String& key)
{
    if (const auto* found = of (kind).find (key))
        return *found;
    jassertfalse; // a control bound to a key its kind does not list
    static const UnitControl none = UnitControl::numbox ("", "", "", 0.0f);
    return none;
}
} // namespace ModUnitControls
