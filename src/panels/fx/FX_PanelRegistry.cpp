/*
 * Maps each effect id to its rack kind: title, unit-preset extension, width factor and creator,
 * all in one table indexed by id. Every row but the scope's uses the `make` template, which builds
 * the panel class from id and data and ignores the FIFO. The scope's creator needs the processor's
 * FIFO. `FX_PanelKind::of` looks up a row, and `FX_PanelRegistry::create` is the checked entry
 * point that yields null for an invalid id.
 */
#include "panels/fx/FX_PanelRegistry.h"

#include "panels/fx/FC_UtilityPanl.h"
#include "panels/fx/FX_3BandEqPnl.h"
#include "panels/fx/FX_BBPFlangerPnl.h"
#include "panels/fx/FX_BassMonoPanl.h"
#include "panels/fx/FX_BiquadPnl.h"
#include "panels/fx/FX_ChorusPnl.h"
#include "panels/fx/FX_ClipperPnl.h"
#include "panels/fx/FX_CompPnl.h"
#include "panels/fx/FX_DualCombPnl.h"
#include "panels/fx/FX_EnvShaperPnl.h"
#include "panels/fx/FX_FilterDLPnl.h"
#include "panels/fx/FX_FlangerPnl.h"
#include "panels/fx/FX_FreqShifterPnl.h"
#include "panels/fx/FX_GatePnl.h"
#include "panels/fx/FX_GrnDLPnl.h"
#include "panels/fx/FX_HaasPanl.h"
#include "panels/fx/FX_LadderPnl.h"
#include "panels/fx/FX_LimiterPnl.h"
#include "panels/fx/FX_LofiPnl.h"
#include "panels/fx/FX_MTapDLPnl.h"
#include "panels/fx/FX_MainFilterPanel.h"
#include "panels/fx/FX_ModDLPnl.h"
#include "panels/fx/FX_ModVerbPnl.h"
#include "panels/fx/FX_OdDistPnl.h"
#include "panels/fx/FX_PchShifterPnl.h"
#include "panels/fx/FX_PhaserPnl.h"
#include "panels/fx/FX_PulseModPnl.h"
#include "panels/fx/FX_RepeatPnl.h"
#include "panels/fx/FX_ResoDLPnl.h"
#include "panels/fx/FX_ReverbPnl.h"
#include "panels/fx/FX_ScopePanl.h"
#include "panels/fx/FX_SmpDLPnl.h"
#include "panels/fx/FX_TapeStopPnl.h"
#include "panels/fx/FX_TiltEqPnl.h"
#include "panels/fx/FX_TrePanPnl.h"
#include "panels/fx/FX_TremVerbPnl.h"
#include "panels/fx/FX_TriChorusPnl.h"
#include "panels/fx/FX_VibratoPnl.h"
#include "panels/fx/FX_VowelPnl.h"
#include "panels/fx/FX_WavefolderPnl.h"

namespace
{
// One instantiation per panel class, with the `Creator` signature so the table can store it; the
// FIFO argument is unused.
template <typename Panel>
std::unique_ptr<FX_UnitPanelBase> make (FxId id, FxDataHandler& data, AudioFifo*)
{
    return std::make_unique<Panel> (id, data);
}

// The scope draws the processor's FIFO and is its one reader; without one (no processor)
// it is not made.
std::unique_ptr<FX_UnitPanelBase> makeScope (FxId id, FxDataHandler& data, AudioFifo* fifo)
{
    if (fifo == nullptr)
        return nullptr;
    return std::make_unique<FX_ScopePanl> (id, data, *fifo);
}

// A row's position is its id, and the trailing numbers mark it. Inserting or reordering rows
// changes which panel, title and preset extension every stored id gets, so rows must stay in id
// order.
const FX_PanelKind kinds[FxIds::numUnits] {
    { "M-FILTER", ".fxmfilter", 0.6f, make<FX_MainFilterPanel> }, // 0
    { "SIMPLE DLY", ".fxsmpdl", 1.3f, make<FX_SmpDLPnl> },        // 1
    { "GRAIN DLY", ".fxgrndl", 1.95f, make<FX_GrnDLPnl> },        // 2
    { "RESO DLY", ".fxresdl", 1.95f, make<FX_ResoDLPnl> },        // 3
    { "MOD DLY", ".fxmoddl", 1.95f, make<FX_ModDLPnl> },          // 4
    { "MTAP DLY", ".fxmtapdl", 1.3f, make<FX_MTapDLPnl> },        // 5
    { "FILTER DLY", ".fxfiltdl", 1.95f, make<FX_FilterDLPnl> },   // 6
    { "CHORUS", ".fxchrs", 1.04f, make<FX_ChorusPnl> },                     // 7
    { "TRI CHORUS", ".fxtrichrs", 1.04f, make<FX_TriChorusPnl> },              // 8
    { "VIBRATO", ".fxvib", 0.77f, make<FX_VibratoPnl> },                     // 9
    { "FLANGER", ".fxflng", 1.04f, make<FX_FlangerPnl> },                    // 10
    { "BBPFLANGER", ".fxbbpflng", 1.04f, make<FX_BBPFlangerPnl> },              // 11
    { "PHASER", ".fxphsr", 1.04f, make<FX_PhaserPnl> },                     // 12
    { "DUAL COMB", ".fxdcomb", 1.04f, make<FX_DualCombPnl> },     // 13
    { "TREPAN", ".fxtp", 1.1f, make<FX_TrePanPnl> },                // 14
    { "BIQUAD", ".fxbiquad", 1.0f, make<FX_BiquadPnl> },          // 15
    { "LADDER", ".fxladder", 1.0f, make<FX_LadderPnl> },          // 16
    { "3BAND EQ", ".fx3band", 1.35f, make<FX_3BandEqPnl> },       // 17
    { "FORMANT", ".fxformant", 1.02f, make<FX_VowelPnl> },        // 18
    { "TILT EQ", ".fxtilt", 1.1f, make<FX_TiltEqPnl> },           // 19
    { "LOFI", ".fxlofi", 1.33f, make<FX_LofiPnl> },               // 20
    { "CLIPPER", ".fxclip", 1.1f, make<FX_ClipperPnl> },          // 21
    { "OD/DIST", ".fxoddist", 0.9f, make<FX_OdDistPnl> },         // 22
    { "FOLDDIST", ".fxfd", 1.1f, make<FX_WavefolderPnl> },        // 23
    { "PULSEMOD", ".fxplsm", 1.04f, make<FX_PulseModPnl> },       // 24
    { "PITCH SHIFTER", ".fxpshifter", 0.8f, make<FX_PchShifterPnl> }, // 25
    { "FREQ SHIFTER", ".fxfshifter", 0.8f, make<FX_FreqShifterPnl> }, // 26
    { "COMP", ".fxcomp", 1.5f, make<FX_CompPnl> },                // 27
    { "GATE", ".fxgate", 1.24f, make<FX_GatePnl> },               // 28
    { "ENV SHAPER", ".fxenvshp", 0.45f, make<FX_EnvShaperPnl> },  // 29
    { "LIMITER", ".fxlimit", 0.45f, make<FX_LimiterPnl> },        // 30
    { "REVERB", ".fxrvrb", 1.2f, make<FX_ReverbPnl> },            // 31
    { "MODVERB", ".fxmodvrb", 1.57f, make<FX_ModVerbPnl> },       // 32
    { "TREMVERB", ".fxtremvrb", 1.57f, make<FX_TremVerbPnl> },    // 33
    { "UTILITY", ".fxutil", 0.45f, make<FC_UtilityPanl> },        // 34
    { "HAAS", ".fxhaas", 0.45f, make<FX_HaasPanl> },              // 35
    { "BASSMONO", ".fxbassm", 0.45f, make<FX_BassMonoPanl> },     // 36
    { "SCOPE", ".fxscope", 1.2f, makeScope },                     // 37
    { "TAPE STOP", ".fxtapestp", 0.65f, make<FX_TapeStopPnl> },   // 38
    { "REVERSE", ".fxrvrs", 1.25f, make<FX_ReversePnl> },         // 39
    { "REPEAT", ".fxrpt", 1.25f, make<FX_RepeatPnl> },            // 40
};
} // namespace

const FX_PanelKind& FX_PanelKind::of (FxId id)
{
    // The assertion catches bad ids in debug builds. In release builds `jlimit` clamps the index
    // into the table, so id -3 reads row 0 and too large an id reads the last row, instead of
    // reading outside the array.
    jassert (FxIds::isValid (id));
    return kinds[(size_t) juce::jlimit (0, FxIds::numUnits - 1, id)];
}

namespace FX_PanelRegistry
{
std::unique_ptr<FX_UnitPanelBase> create (FxId id, FxDataHandler& data, AudioFifo* fifo)
{
    // Validity is checked here before the lookup, so an invalid id yields null rather than the
    // panel of the row it would be clamped to.
    if (! FxIds::isValid (id))
        return nullptr;
    // The creator may still return null, for the scope without a FIFO, so callers must handle null
    // either way.
    return FX_PanelKind::of (id).create (id, data, fifo);
}
} // namespace FX_PanelRegistry
