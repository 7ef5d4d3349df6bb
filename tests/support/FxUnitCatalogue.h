/*
 * Builds the table of effect units that the tests and tools iterate over. Each row pairs a name
 * with a factory for a configured unit, a function that drives all of that unit's setters with one
 * value, an optional dry/wet setter and an optional step to run after prepare. The row's lambdas
 * are written for the concrete type and are adapted to the common ProcessorBase interface by on
 * and maker, which cast down or up, so every row must name one concrete type throughout. units
 * returns a fresh vector on each call: the rows listed here, then those of secondHalfUnits. A unit
 * from the table is meant to go through fxcatalogue::prepare, so that afterPrepare runs once
 * prepare has reset its settings.
 */
#pragma once

// Every effect unit of src/dsp/fx with a working setting, a way to drive every setter to
// one end of its range and, where it has one, its dry/wet control. The contract tests, the
// allocation test and the offline render tool all walk this one table.
#include "dsp/fx/QoBbpFlanger.h"
#include "dsp/fx/QoChorus.h"
#include "dsp/fx/QoDualComb.h"
#include "dsp/fx/QoEnsChorus.h"
#include "dsp/fx/QoFlanger.h"
#include "dsp/fx/QoFreqShifter.h"
#include "dsp/fx/QoMTapDelay.h"
#include "dsp/fx/QoModDelay.h"
#include "dsp/fx/QoPhaser.h"
#include "dsp/fx/QoRingMod.h"
#include "dsp/fx/QoSmpTremolo.h"
#include "dsp/fx/QoStereoWidth.h"
#include "dsp/fx/QoTrePan.h"
#include "dsp/fx/QoTriChorus.h"
#include "dsp/fx/QoVibrato.h"

#include <functional>
#include <memory>
#include <vector>

// One row of the table. A row written with {} for setMix, or with no fifth element, leaves that
// std::function empty. prepare tests afterPrepare before calling it, since calling an empty
// std::function throws std::bad_function_call.
struct FxUnitEntry
{
    using Unit = juce::dsp::ProcessorBase;

    // Row label. Every row in both halves uses lower-case words joined by hyphens, and no two rows
    // share a label.
    const char* name;
    /** A unit with a setting worth listening to, not yet prepared. */
    std::function<std::unique_ptr<Unit>()> make;
    /** Every setter at x (0 or 1): the ends of their ranges. */
    std::function<void (Unit&, float x)> setAll;
    /** The dry/wet control, or empty for a unit without one. */
    std::function<void (Unit&, float mix)> setMix;
    /** Settings that prepare returns to their defaults, applied again after it. */
    std::function<void (Unit&)> afterPrepare = {};
};

namespace fxcatalogue
{
// Adapts a setter written for the concrete type T to the table's base type. The static_cast does
// no run-time check, so the unit passed in must really be a T: each row's on<T> must name the same
// type as its maker<T>.
template <typename T>
std::function<void (FxUnitEntry::Unit&, float)> on (std::function<void (T&, float)> f)
{
    // f is captured by value, so the returned function carries its own copy of the row's lambda.
    return [f] (FxUnitEntry::Unit& u, float x) { f (static_cast<T&> (u), x); };
}

// Returns a factory rather than a unit. Each call builds a fresh T, applies setUp and hands
// ownership to the caller through a base pointer, so the table can be read many times and no unit
// is ever shared.
template <typename T>
std::function<std::unique_ptr<FxUnitEntry::Unit>()> maker (std::function<void (T&)> setUp)
{
    return [setUp]
    {
        auto unit = std::make_unique<T>();
        // setUp runs before any prepare, so it can only set values that the unit keeps. Values
        // that prepare resets are the job of afterPrepare.
        setUp (*unit);
        return std::unique_ptr<FxUnitEntry::Unit> (std::move (unit));
    };
}

/** Prepares a unit of the table and applies what its prepare resets. */
inline void prepare (const FxUnitEntry& entry, FxUnitEntry::Unit& unit, const juce::dsp::ProcessSpec& spec)
{
    // prepare must come first: if afterPrepare ran before it, prepare would reset those settings
    // again.
    unit.prepare (spec);
    if (entry.afterPrepare)
        entry.afterPrepare (unit);
}

} // namespace fxcatalogue

// The second half of the library: filters, drives, lo-fi, pitch, reverb and dynamics.
#include "support/FxUnitCatalogueII.h"

namespace fxcatalogue
{
// The rows of this file come first, in the order written, and the second half's rows are appended
// after them. With sixteen rows here, the first second-half row, "band-pass", sits at index 16.
inline std::vector<FxUnitEntry> units()
{
    std::vector<FxUnitEntry> all {
        { "chorus",
          maker<QoChorus> ([] (QoChorus& u) { u.setRate (0.8f); u.setDepth (0.6f); u.setStereo (0.5f); u.setFeedback (0.3f); u.setMix (1.0f); }),
          on<QoChorus> ([] (QoChorus& u, float x)
                        {
                            // (int) x turns the two ends 0 and 1 into wave indices 0 and 1; a
                            // fractional x would truncate toward zero.
                            u.setWaveIndex ((int) x);
                            // The setters scale x to reach both ends: centre delay 0 or 1000, rate
                            // 0 or 20, and the rest take x as it is.
                            u.setCentreDelay (x * 1000.0f);
                            u.setStereo (x);
                            u.setHpFreq (x);
                            u.setLpFreq (x);
                            u.setRate (x * 20.0f);
                            u.setDepth (x);
                            u.setFeedback (x);
                            // Flags use the form x > 0.5, which is false at x = 0 and true at x =
                            // 1, so both ends switch them.
                            u.setInvertFeedback (x > 0.5f);
                            u.setMix (x);
                        }),
          on<QoChorus> ([] (QoChorus& u, float m) { u.setMix (m); }) },
        { "vibrato",
          maker<QoVibrato> ([] (QoVibrato& u) { u.setCentreDelay (2.0f); u.setRate (5.0f); u.setDepth (0.4f); }),
          on<QoVibrato> ([] (QoVibrato& u, float x)
                         {
                             u.setCentreDelay (x * 1000.0f);
                             u.setStereo (x);
                             u.setHpFreq (x);
                             u.setLpFreq (x);
                             u.setRate (x * 20.0f);
                             u.setDepth (x);
                         }),
          {} },
        { "flanger",
          maker<QoFlanger> ([] (QoFlanger& u) { u.setCentreDelay (1.5f); u.setRate (0.3f); u.setDepth (0.7f); u.setFeedback (0.6f); u.setStereo (0.5f); u.setMix (0.5f); }),
          on<QoFlanger> ([] (QoFlanger& u, float x)
                         {
                             u.setWaveIndex ((int) x);
                             u.setCentreDelay (x * 1000.0f);
                             u.setStereo (x);
                             u.setHpFreq (x);
                             u.setRate (x * 20.0f);
                             u.setDepth (x);
                             u.setFeedback (x);
                             u.setInvertFeedback (x > 0.5f);
                             // The mix is doubled here, giving 0 or 2 at the ends, whereas chorus
                             // passes x unchanged.
                             u.setMix (x * 2.0f);
                         }),
          on<QoFlanger> ([] (QoFlanger& u, float m) { u.setMix (m); }) },
        { "tri-chorus",
          maker<QoTriChorus> ([] (QoTriChorus& u) { u.setRate (0.7f); u.setDepth (0.5f, 0.6f, 0.4f); u.setMix (1.0f); }),
          on<QoTriChorus> ([] (QoTriChorus& u, float x)
                           {
                               u.setCentreDelay (x * 1000.0f);
                               u.setHpFreq (x);
                               u.setLpFreq (x);
                               u.setRate (x * 20.0f);
                               u.setDepth (x, x, x);
                               u.setMix (x * 2.0f);
                           }),
          on<QoTriChorus> ([] (QoTriChorus& u, float m) { u.setMix (m); }) },
        { "phaser",
          maker<QoPhaser> ([] (QoPhaser& u) { u.setCentreFrequency (0.5f); u.setRate (0.4f); u.setDepth (0.8f); u.setFeedback (0.5f); u.setStereo (0.5f); u.setMix (0.5f); }),
          on<QoPhaser> ([] (QoPhaser& u, float x)
                        {
                            u.setCentreFrequency (x);
                            u.setStereo (x);
                            // Stage count and wave index get fixed values on either side instead
                            // of a scaled x: -3 and -1 at x = 0, 99 and 7 at x = 1.
                            u.setStage (x > 0.5f ? 99 : -3);
                            u.setWaveIndex (x > 0.5f ? 7 : -1);
                            u.setRate (x * 20.0f);
                            u.setDepth (x);
                            // Feedback reaches 5 at x = 1.
                            u.setFeedback (x * 5.0f);
                            u.setInvertFeedback (x > 0.5f);
                            u.setMix (x);
                        }),
          on<QoPhaser> ([] (QoPhaser& u, float m) { u.setMix (m); }) },
        { "phaser-x",
          maker<QoPhaserX> ([] (QoPhaserX& u) { u.setRate (0.5f); u.setDepth (0.9f); u.setFeedback (0.4f); u.setMix (0.5f); }),
          on<QoPhaserX> ([] (QoPhaserX& u, float x)
                         {
                             u.setCentreFrequency (x);
                             u.setStereo (x);
                             u.setRate (x * 20.0f);
                             u.setDepth (x);
                             u.setFeedback (x);
                             u.setMix (x);
                         }),
          on<QoPhaserX> ([] (QoPhaserX& u, float m) { u.setMix (m); }) },
        { "mod-delay",
          maker<QoModDelay> ([] (QoModDelay& u) { u.setDelayTime (250.0f, 375.0f, false); u.setFeedback (0.5f); u.setRate (0.5f); u.setDepth (0.3f); u.setMix (0.4f); }),
          on<QoModDelay> ([] (QoModDelay& u, float x)
                          {
                              u.setWaveIndex ((int) x);
                              // Both channel delays take x * 5000, that is 0 or 5000; the third
                              // argument follows the flag rule.
                              u.setDelayTime (x * 5000.0f, x * 5000.0f, x > 0.5f);
                              u.setStereo (x);
                              // The filter frequencies are offset by 20, giving 20 at x = 0 and
                              // 30020 at x = 1, whereas the chorus rows pass x unscaled.
                              u.setHpFreq (20.0f + x * 30000.0f);
                              u.setLpFreq (20.0f + x * 30000.0f);
                              u.setRate (x * 20.0f);
                              u.setDepth (x);
                              u.setFeedback (x * 2.0f);
                              u.setInvertFeedback (x > 0.5f);
                              u.setDuckOn (x > 0.5f);
                              u.setReverseOn (x > 0.5f);
                              // The ducker is reached through getDucker, so its sensitivity is
                              // driven as well, not only the flag that turns it on.
                              u.getDucker().setSens (x);
                              u.setMix (x);
                          }),
          on<QoModDelay> ([] (QoModDelay& u, float m) { u.setMix (m); }) },
        { "ensemble-chorus",
          maker<QoEnsChorus> ([] (QoEnsChorus& u) { u.setRate (0.5f); u.setDepth (0.6f); u.setMix (0.5f); }),
          on<QoEnsChorus> ([] (QoEnsChorus& u, float x)
                           {
                               u.setCentreDelay (x * 1000.0f);
                               u.setHpFreq (x);
                               u.setLpFreq (x);
                               // This row's rate takes x unscaled, 0 or 1, unlike the other rate
                               // setters in this table, which are scaled by 20.
                               u.setRate (x);
                               u.setDepth (x);
                               u.setMix (x * 2.0f);
                           }),
          on<QoEnsChorus> ([] (QoEnsChorus& u, float m) { u.setMix (m); }) },
        { "multi-tap-delay",
          maker<QoMTapDelay> ([] (QoMTapDelay& u) { u.setDelayTime (180.0f, 240.0f, 0.5f, false); u.setFeedback (0.2f); u.setRate (0.4f); u.setDepth (0.2f); u.setMix (0.35f); }),
          on<QoMTapDelay> ([] (QoMTapDelay& u, float x)
                           {
                               u.setWaveIndex ((int) x);
                               // The two times go to 0 or 3000, and the third argument is scaled
                               // by 2, giving 0 or 2.
                               u.setDelayTime (x * 3000.0f, x * 3000.0f, x * 2.0f, x > 0.5f);
                               u.setStereo (x);
                               u.setHpFreq (20.0f + x * 30000.0f);
                               u.setLpFreq (20.0f + x * 30000.0f);
                               u.setRate (x * 20.0f);
                               u.setDepth (x);
                               u.setFeedback (x * 2.0f);
                               u.setInvertFeedback (x > 0.5f);
                               u.setDuckOn (x > 0.5f);
                               u.setReverseOn (x > 0.5f);
                               u.getDucker().setSens (x);
                               u.setMix (x);
                           }),
          on<QoMTapDelay> ([] (QoMTapDelay& u, float m) { u.setMix (m); }) },
        { "tremolo-pan",
          maker<QoTrePan> ([] (QoTrePan& u) { u.setRate (3.0f, false); u.setDepth (0.8f); u.setShape (0.4f); u.setStereoOffset (0.5f); }),
          on<QoTrePan> ([] (QoTrePan& u, float x)
                        {
                            // Values are spread across both signs: rate -20 or 20, depth 0 or 2,
                            // shape -1 or 2, stereo offset -1 or 1, wave -2 or 9, gain 0 or 4.
                            u.setRate (x * 40.0f - 20.0f, x > 0.5f);
                            u.setDepth (x * 2.0f);
                            u.setShape (x * 3.0f - 1.0f);
                            u.setStereoOffset (x * 2.0f - 1.0f);
                            u.setWaveIndex (x > 0.5f ? 9 : -2);
                            u.setGainLinear (x * 4.0f);
                        }),
          on<QoTrePan> ([] (QoTrePan& u, float m) { u.setDepth (m); }) },
        { "simple-tremolo",
          maker<QoSmpTremolo> ([] (QoSmpTremolo& u) { u.setRate (5.0f, false); u.setDepth (0.7f); }),
          on<QoSmpTremolo> ([] (QoSmpTremolo& u, float x)
                            {
                                // Rate is -20 or 20 and depth is -0.5 or 1.5 at the two ends.
                                u.setRate (x * 40.0f - 20.0f, x > 0.5f);
                                u.setDepth (x * 2.0f - 0.5f);
                            }),
          on<QoSmpTremolo> ([] (QoSmpTremolo& u, float m) { u.setDepth (m); }) },
        { "dual-comb",
          maker<QoDualComb> ([] (QoDualComb& u) { u.forceToSetDelayTime (0.4f, false, 0.6f, false); u.setFb (0.6f, false); u.setTone (0.5f); u.setGain (0.5f); u.setMix (0.6f); }),
          on<QoDualComb> ([] (QoDualComb& u, float x)
                          {
                              // The two delays get x and 1 - x, so at either end one sits at 0
                              // while the other sits at 1.
                              u.setDelayRaw (x, x > 0.5f, 1.0f - x, x > 0.5f);
                              // Feedback is -1 at x = 0 and 2 at x = 1; its flag follows x > 0.5.
                              u.setFb (x * 3.0f - 1.0f, x > 0.5f);
                              u.setTone (x);
                              u.setGain (x);
                              u.setMix (x * 2.0f);
                          }),
          on<QoDualComb> ([] (QoDualComb& u, float m) { u.setMix (m); }) },
        { "band-pass-flanger",
          maker<QoBbpFlanger> ([] (QoBbpFlanger& u) { u.setRate (0.25f); u.setDepth (0.6f); u.setFeedback (0.5f); u.setStereo (0.5f); u.setGain (0.5f); u.setMix (0.5f); }),
          on<QoBbpFlanger> ([] (QoBbpFlanger& u, float x)
                            {
                                u.setWaveIndex ((int) x);
                                u.setStereo (x);
                                u.setHpFreq (x);
                                u.setGain (x);
                                u.setRate (x * 20.0f);
                                u.setDepth (x);
                                u.setFeedback (x);
                                u.setInvertFeedback (x > 0.5f);
                                u.setMix (x);
                            }),
          on<QoBbpFlanger> ([] (QoBbpFlanger& u, float m) { u.setMix (m); }) },
        { "frequency-shifter",
          maker<QoFreqShifter> ([] (QoFreqShifter& u) { u.setSbUpDownMixVal (0.0f); }),
          on<QoFreqShifter> ([] (QoFreqShifter& u, float x)
                             {
                                 // The two factors move in opposite directions: (0, 1) at x = 0
                                 // and (1, 0) at x = 1.
                                 u.setFreqFactor (x, 1.0f - x);
                                 u.setStereoOffset (x);
                                 u.setSbUpDownMixVal (x);
                             }),
          {},
          [] (FxUnitEntry::Unit& u)
          {
              // The maker sets only the up/down mix. These two settings are restored here each
              // time the unit goes through fxcatalogue::prepare.
              auto& shifter = static_cast<QoFreqShifter&> (u);
              shifter.setFreqFactor (0.62f, 0.5f);
              shifter.setStereoOffset (0.7f);
          } },
        { "ring-modulator",
          maker<QoRingMod> ([] (QoRingMod& u) { u.setWidth (0.5f); u.setCarrierFrequency (220.0f); }),
          on<QoRingMod> ([] (QoRingMod& u, float x)
                         {
                             // At the ends, width is -1 or 2, wave is -1 or 5, and carrier is
                             // -20000 or 20000.
                             u.setWidth (x * 3.0f - 1.0f);
                             u.setWave (x > 0.5f ? 5 : -1);
                             u.setCarrierFrequency (x * 40000.0f - 20000.0f);
                         }),
          {} },
        { "stereo-width",
          maker<QoStereoWidth> ([] (QoStereoWidth& u) { u.setWidth (0.85f); }),
          on<QoStereoWidth> ([] (QoStereoWidth& u, float x) { u.setWidth (x); }),
          {} },
    };
    // Each entry is moved out of the temporary vector, so the second half's std::function members
    // are not copied.
    for (auto& entry : secondHalfUnits())
        all.push_back (std::move (entry));
    return all;
}
} // namespace fxcatalogue
