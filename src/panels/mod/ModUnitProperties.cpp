/*
 * Defines a constexpr table of tree properties for each modulation unit kind and serves them
 * through ModUnitPropertyTable::of, which indexes the tables array by the kind's value. Each row
 * gives a suffix appended to the unit's head, the default a new or initialised unit gets, the
 * control's low and high ends, and whether a unit preset may set it. It also gives a step, which
 * is 0 (continuous) unless one is passed. The walkers in ModUnitPropertyTable write the defaults
 * in row order, look up ranges and defaults by suffix, and collect rows whose preset flag is false
 * as exclusions.
 */
#include "engine/mod/TwodLfoShapeHelper.h"
#include "panels/mod/ModUnitPropertyTable.h"

namespace
{
// A row given one of these as its high end goes through the WholeTo constructor, which fixes the
// step at 1, while a plain number leaves the step at 0. So { "j0", 8, 0, divisions, true } is a
// whole-number control from 0 to 13 that defaults to 8. It also means toggle differs from a plain
// 1: "a0" steps between 0 and 1, whereas "l0" with high end 1 is continuous.
constexpr WholeTo toggle { 1 }, lanes { 16 }, sources { 56 }, divisions { 13 }, clockTypes { 2 }, stepIndex { 15 }, waveforms { 7 }, operators { 2 };
constexpr double freeRate = (double) 0.3f;

// Each table lists a kind's properties in the order a new or initialised unit's values
// are written. A modulation slot is a source ("…1", "…3") and an amount ("…2", "…4"),
// which a unit preset never sets.

constexpr ModUnitProperty lfoProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false }, { "z1", 0, 0, toggle, false },
    { "0", 0, 0, lanes, false },    { "c0", 0, 0, toggle, true },  { "d0", 0, 0, toggle, true },
    { "e0", 0, 0, toggle, true },   { "f0", 0, 0, toggle, true },  { "h0", 0, 0, toggle, true },
    { "i0", 0, 0, clockTypes, true }, { "j0", 8, 0, divisions, true }, { "j1", 0, 0, sources, false },
    { "j2", 0, -1, 1, false },      { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },
    { "k0", freeRate, 0, 1, true }, { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },
    { "k3", 0, 0, sources, false }, { "k4", 0, -1, 1, false },     { "g0", 0, 0, waveforms, true },
    { "l0", 0, 0, 1, true },        { "l1", 0, 0, sources, false }, { "l2", 0, -1, 1, false },
    { "m0", 0.5, 0, 1, true },      { "m1", 0, 0, sources, false }, { "m2", 0, -1, 1, false },
    { "n0", 0, 0, 1, true },        { "n1", 0, 0, sources, false }, { "n2", 0, -1, 1, false },
    { "o0", 1, 0, 1, true },        { "o1", 0, 0, sources, false }, { "o2", 0, -1, 1, false },
};

// Differs from lfoProperties only in lacking "z1", "e0", "f0", "g0" and the "n" and "o" groups,
// and in "m0" defaulting to 1 rather than 0.5.
constexpr ModUnitProperty rndProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },  { "0", 0, 0, lanes, false },
    { "c0", 0, 0, toggle, true },   { "d0", 0, 0, toggle, true },   { "h0", 0, 0, toggle, true },
    { "i0", 0, 0, clockTypes, true }, { "j0", 8, 0, divisions, true }, { "j1", 0, 0, sources, false },
    { "j2", 0, -1, 1, false },      { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },
    { "k0", freeRate, 0, 1, true }, { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },
    { "k3", 0, 0, sources, false }, { "k4", 0, -1, 1, false },      { "l0", 0, 0, 1, true },
    { "l1", 0, 0, sources, false }, { "l2", 0, -1, 1, false },      { "m0", 1, 0, 1, true },
    { "m1", 0, 0, sources, false }, { "m2", 0, -1, 1, false },
};

// Each knob has two slots.
constexpr ModUnitProperty envfProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },    { "0", 0, 0, lanes, false },
    { "c0", 0, 0, toggle, true },   { "d0", 0.5, 0, 1, true },        { "d1", 0, 0, sources, false },
    { "d2", 0, -1, 1, false },      { "d3", 0, 0, sources, false },   { "d4", 0, -1, 1, false },
    { "e0", 0, 0, 1, true },        { "e1", 0, 0, sources, false },   { "e2", 0, -1, 1, false },
    { "e3", 0, 0, sources, false }, { "e4", 0, -1, 1, false },        { "f0", freeRate, 0, 1, true },
    { "f1", 0, 0, sources, false }, { "f2", 0, -1, 1, false },        { "f3", 0, 0, sources, false },
    { "f4", 0, -1, 1, false },      { "g0", 0, 0, 1, true },          { "g1", 0, 0, sources, false },
    { "g2", 0, -1, 1, false },      { "g3", 0, 0, sources, false },   { "g4", 0, -1, 1, false },
};

// X and Y centred.
constexpr ModUnitProperty xyProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false }, { "0", 0, 0, lanes, false },
    { "c0", 0.5, 0, 1, true },      { "c1", 0, 0, sources, false }, { "c2", 0, -1, 1, false },
    { "c3", 0, 0, sources, false }, { "c4", 0, -1, 1, false },     { "d0", 0.5, 0, 1, true },
    { "d1", 0, 0, sources, false }, { "d2", 0, -1, 1, false },     { "d3", 0, 0, sources, false },
    { "d4", 0, -1, 1, false },
};

// Synced at division 11 or free at 0.5, steps 1 to 16. The per-step values are the
// panel's own; whether its editor is open ("w0") stays the unit's.
constexpr ModUnitProperty stepSeqProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },  { "z1", 0, 0, toggle, false },
    { "0", 0, 0, lanes, false },    { "c0", 0, 0, toggle, true },   { "w0", 0, 0, toggle, false },
    { "d0", 0, 0, stepIndex, true }, { "e0", 15, 0, stepIndex, true }, { "h0", 1, 0, toggle, true },
    { "i0", 0, 0, clockTypes, true }, { "j0", 11, 0, divisions, true }, { "j1", 0, 0, sources, false },
    { "j2", 0, -1, 1, false },      { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },
    { "k0", 0.5, 0, 1, true },      { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },
    { "k3", 0, 0, sources, false }, { "k4", 0, -1, 1, false },      { "f0", 1, 0, 1, true },
    { "f1", 0, 0, sources, false }, { "f2", 0, -1, 1, false },      { "f3", 0, 0, sources, false },
    { "f4", 0, -1, 1, false },      { "g0", 1, 0, 1, true },        { "g1", 0, 0, sources, false },
    { "g2", 0, -1, 1, false },      { "g3", 0, 0, sources, false }, { "g4", 0, -1, 1, false },
    { "n0", 0, -1, 1, true },       { "n1", 0, 0, sources, false }, { "n2", 0, -1, 1, false },
    { "o0", 0, 0, 1, true },        { "o1", 0, 0, sources, false }, { "o2", 0, -1, 1, false },
    { "p0", 0, 0, 1, true },        { "p1", 0, 0, sources, false }, { "p2", 0, -1, 1, false },
};

// A unit preset carries the curve only.
constexpr ModUnitProperty shaperProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },  { "0", 0, 0, lanes, false },
    { "c0", 0, 0, toggle, false },  { "w0", 0, 0, toggle, false },  { "h0", 0, 0, toggle, false },
    { "i0", 0, 0, clockTypes, false }, { "j0", 7, 0, divisions, false }, { "j1", 0, 0, sources, false },
    { "j2", 0, -1, 1, false },      { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },
    { "k0", 0.5, 0, 1, false },     { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },
    { "k3", 0, 0, sources, false }, { "k4", 0, -1, 1, false },      { "f0", 0, 0, 1, false },
    { "f1", 0, 0, sources, false }, { "f2", 0, -1, 1, false },      { "f3", 0, 0, sources, false },
    { "f4", 0, -1, 1, false },      { "g0", 1, 0, 1, false },       { "g1", 0, 0, sources, false },
    { "g2", 0, -1, 1, false },      { "g3", 0, 0, sources, false }, { "g4", 0, -1, 1, false },
};

// The Lissajous figure, free rate 0.3 or synced division 7, Shape 0 and Size 1. "c0" to
// "f0" are bound to nothing but belong to the unit's stored form.
constexpr ModUnitProperty twodLfoProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },  { "0", 0, 0, lanes, false },
    { "c0", 0, 0, toggle, true },   { "d0", 0, 0, toggle, true },   { "e0", 0, 0, toggle, true },
    { "f0", 0, 0, toggle, true },   { "h0", 0, 0, toggle, true },   { "i0", 0, 0, clockTypes, true },
    { "j0", 7, 0, divisions, true }, { "j1", 0, 0, sources, false }, { "j2", 0, -1, 1, false },
    { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },      { "k0", freeRate, 0, 1, true },
    { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },      { "k3", 0, 0, sources, false },
    { "k4", 0, -1, 1, false },      { "s0", 0, 0, TwodLfoShapeHelper::numFigures - 1, true, 1 },
    { "l0", 0, 0, 1, true },        { "l1", 0, 0, sources, false }, { "l2", 0, -1, 1, false },
    { "m0", 1, 0, 1, true },        { "m1", 0, 0, sources, false }, { "m2", 0, -1, 1, false },
};

// The unit's own properties; each macro's are written under its own head, and the unit
// has no power of its own.
constexpr ModUnitProperty macroProperties[] {
    { "z0", 0, 0, toggle, false }, { "0", 0, 0, lanes, false }, { "y0", 0, 0, 3, false, 1 }, // the number of macros shown, less one
};

// 16 steps, forward, with no shuffle; the cells are the panel's own.
constexpr ModUnitProperty gateSeqProperties[] {
    { "a0", 1, 0, toggle, false },  { "z0", 0, 0, toggle, false },  { "0", 0, 0, lanes, false },
    { "c0", 16, 2, 16, true, 1 },   { "d0", 0, 0, 9, true, 1 },        { "e0", 0, 0, toggle, true },
    { "n0", 0, -1, 1, true },       { "n1", 0, 0, sources, false }, { "n2", 0, -1, 1, false },
    { "n3", 0, 0, sources, false }, { "n4", 0, -1, 1, false },      { "h0", 1, 0, toggle, true },
    { "i0", 0, 0, clockTypes, true }, { "j0", 11, 0, divisions, true }, { "j1", 0, 0, sources, false },
    { "j2", 0, -1, 1, false },      { "j3", 0, 0, sources, false }, { "j4", 0, -1, 1, false },
    { "k0", 0.5, 0, 1, true },      { "k1", 0, 0, sources, false }, { "k2", 0, -1, 1, false },
    { "k3", 0, 0, sources, false }, { "k4", 0, -1, 1, false },
};

// "c0" to "e0" share the 0 to 56 whole-number range of the slot source rows but, unlike those, a
// preset may set them. "f0" and "g0" are whole numbers from 0 to 2, and the rest are continuous
// from 0 to 1. With no modulation slots, only "a0", "z0" and "0" are excluded from presets.
constexpr ModUnitProperty mathProperties[] {
    { "a0", 1, 0, toggle, false }, { "z0", 0, 0, toggle, false }, { "0", 0, 0, lanes, false },
    { "c0", 0, 0, sources, true }, { "d0", 0, 0, sources, true }, { "e0", 0, 0, sources, true },
    { "f0", 0, 0, operators, true }, { "g0", 0, 0, operators, true }, { "h0", 0, 0, 1, true },
    { "i0", 1, 0, 1, true },       { "j0", 1, 0, 1, true },       { "k0", 1, 0, 1, true },
    { "l0", 1, 0, 1, true },
};

// In ModKind order.
const ModUnitPropertyTable tables[] {
    // of() returns the entry at index (size_t) kind, so each table's position here must equal its
    // kind's value; swapping two entries hands both kinds the wrong defaults and ranges.
    lfoProperties, rndProperties, envfProperties, xyProperties, stepSeqProperties,
    shaperProperties, twodLfoProperties, macroProperties, gateSeqProperties, mathProperties,
};
// Catches a kind added or removed without a matching table, but not two tables in the wrong order.
static_assert (std::size (tables) == numModKinds, "one property table per unit kind");
} // namespace

// No range check: kind must be below numModKinds. The returned reference is to static storage and
// stays valid for the whole program.
const ModUnitPropertyTable& ModUnitPropertyTable::of (ModKind kind) { return tables[(size_t) kind]; }
