/*
 * Supplies the rows for the filter, drive, lo-fi, pitch, reverb and dynamics units, in the same
 * FxUnitEntry form and built with the same on and maker helpers. It compiles only where it is
 * included after those declarations. Filter blocks that are not processors themselves are wrapped
 * in BlockUnit so that the table can hold them as ProcessorBase. Their rows reach the block's
 * setters through the wrapper's public member, and units appends all these rows after the first
 * half's.
 */
#pragma once

// Rows of the unit table for the second half of the effect library. Included by
// FxUnitCatalogue.h, whose FxUnitEntry and helpers these rows use.
#include "dsp/fx/FormantBp.h"
#include "dsp/fx/NormBp.h"
#include "dsp/fx/QoBandpass.h"
#include "dsp/fx/QoBiquad.h"
#include "dsp/fx/QoBitCrusher.h"
#include "dsp/fx/QoClip.h"
#include "dsp/fx/QoCompressor.h"
#include "dsp/fx/QoEnvShaper.h"
#include "dsp/fx/QoGate.h"
#include "dsp/fx/QoGrainShifter.h"
#include "dsp/fx/QoGrainShifter2.h"
#include "dsp/fx/QoLimiter.h"
#include "dsp/fx/QoOdDist.h"
#include "dsp/fx/QoPlateReverb.h"
#include "dsp/fx/QoPluckResonator.h"
#include "dsp/fx/QoPulseMod.h"
#include "dsp/fx/QoSinDrive.h"
#include "dsp/fx/QoSrr.h"
#include "dsp/fx/QoVowelFilter.h"
#include "dsp/fx/QoWavefolder.h"

namespace fxcatalogue
{
/** Runs one of the plain filter blocks as a unit; reset clears its states. */
template <typename Block>
struct BlockUnit : juce::dsp::ProcessorBase
{
    // Each override forwards to the block's member of the same name; the spec and context pass
    // through unchanged.
    void prepare (const juce::dsp::ProcessSpec& spec) override { block.prepare (spec); }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override { block.process (context); }
    // ProcessorBase::reset takes no argument, while the block's reset takes a value; 0.0f is the
    // one passed.
    void reset() override { block.reset (0.0f); }
    // Public so that rows can call the block's setters as u.block; the wrapper adds no state of
    // its own.
    Block block;
};

// Builds a fresh vector on each call. The three aliases name the wrapped blocks for on and maker,
// so those rows cast to BlockUnit<...>, not to the block type. The overdrive and distortion rows
// build the same type with different modes; distortion's setAll drives only the drive, so its mode
// stays as the maker set it.
inline std::vector<FxUnitEntry> secondHalfUnits()
{
    using BandPass = BlockUnit<QoBandpass>;
    using NormalisedBandPass = BlockUnit<NormBp>;
    using FormantBand = BlockUnit<FormantBp>;

    // Worked ends of setAll: band-pass cutoff 0 or 30000 with resonance 0 or 2; biquad type (int)
    // (x * 6), 0 or 6; vowel indices 0 or 4 and 0 or 2; pluck MIDI note 0 or 127; sine drive -9 or
    // 11; tune -24 or 24; limiter threshold 0 or -120. The compressor's first argument runs 1 - x,
    // opposite to its other three.
    return {
        { "band-pass",
          maker<BandPass> ([] (BandPass& u) { u.block.setCutoffReso (900.0f, 0.9f); }),
          on<BandPass> ([] (BandPass& u, float x) { u.block.setCutoffReso (x * 30000.0f, x * 2.0f); }),
          {} },
        { "normalised-band-pass",
          maker<NormalisedBandPass> ([] (NormalisedBandPass& u) { u.block.setCutoffHz (1200.0f); u.block.setQ (4.0f); }),
          on<NormalisedBandPass> ([] (NormalisedBandPass& u, float x) { u.block.setCutoffHz (x * 30000.0f); u.block.setQ (x * 50.0f); }),
          {} },
        { "formant-band-pass",
          maker<FormantBand> ([] (FormantBand& u) { u.block.setCutoffAndAmp (800.0f, 1.0f); u.block.setSmoothedCutoff (800.0f); }),
          on<FormantBand> ([] (FormantBand& u, float x) { u.block.setCutoffAndAmp (x * 30000.0f, x); u.block.setSmoothedCutoff (x * 30000.0f); u.block.setGlide (x); }),
          {} },
        { "biquad",
          maker<QoBiquad> ([] (QoBiquad& u) { u.setType (QoBiquad::bell); u.setCutoffHz (1500.0f); u.setQ (1.5f); u.setGain (2.0f); }),
          on<QoBiquad> ([] (QoBiquad& u, float x) { u.setType ((int) (x * 6.0f)); u.setCutoffHz (x * 30000.0f); u.setQ (x * 20.0f); u.setGain (x * 4.0f); }),
          {} },
        { "vowel-filter",
          maker<QoVowelFilter> ([] (QoVowelFilter& u) { u.setMix (1.0f); }),
          on<QoVowelFilter> ([] (QoVowelFilter& u, float x) { u.setVowel ((int) (x * 4.0f), (int) (x * 2.0f), x > 0.5f, { 0, 2, 4 }, x); u.setSmooth (x); u.setMix (x); }),
          on<QoVowelFilter> ([] (QoVowelFilter& u, float m) { u.setMix (m); }),
          [] (FxUnitEntry::Unit& u)
          {
              // The maker sets only the mix, so smoothing and the vowel choice are put back here
              // after prepare.
              auto& vowel = static_cast<QoVowelFilter&> (u);
              vowel.setSmooth (0.3f);
              vowel.setVowel (0, 1, true, { 0, 2, 4 }, 0.4f);
          } },
        { "pluck-resonator",
          maker<QoPluckResonator> ([] (QoPluckResonator&) {}),
          on<QoPluckResonator> ([] (QoPluckResonator& u, float x) { u.setMidiNote ((int) (x * 127.0f), x); u.setDacay (x * 2.0f); u.setDampen (x * 2.0f - 0.5f); }),
          {},
          [] (FxUnitEntry::Unit& u)
          {
              // The maker sets nothing, so all of this unit's working setting (note 45, decay,
              // dampening) comes from this step. A unit that never passes through
              // fxcatalogue::prepare gets none of it.
              auto& pluck = static_cast<QoPluckResonator&> (u);
              pluck.setMidiNote (45, 0.0f);
              pluck.setDacay (0.5f);
              pluck.setDampen (0.4f);
          } },
        { "clipper",
          maker<QoClip> ([] (QoClip& u) { u.setMode (QoClip::hard); }),
          on<QoClip> ([] (QoClip& u, float x) { u.setMode ((int) (x * 3.0f)); }),
          {} },
        { "overdrive",
          maker<QoOdDist> ([] (QoOdDist& u) { u.setMode (QoOdDist::overdrive); u.setDrive (0.6f); }),
          on<QoOdDist> ([] (QoOdDist& u, float x) { u.setMode ((int) (x * 2.0f)); u.setDrive (x * 3.0f - 1.0f); }),
          {} },
        { "distortion",
          maker<QoOdDist> ([] (QoOdDist& u) { u.setMode (QoOdDist::distortion); u.setDrive (0.5f); }),
          on<QoOdDist> ([] (QoOdDist& u, float x) { u.setDrive (x); }),
          {} },
        { "wavefolder",
          maker<QoWavefolder> ([] (QoWavefolder& u) { u.setFoldVal (0.5f); }),
          on<QoWavefolder> ([] (QoWavefolder& u, float x) { u.setFoldVal (x * 3.0f - 1.0f); }),
          {} },
        { "pulse-modulator",
          maker<QoPulseMod> ([] (QoPulseMod& u) { u.setPulseWidth (0.45f); u.setDelay (0.5f); u.setAmp (150.0f); }),
          on<QoPulseMod> ([] (QoPulseMod& u, float x) { u.setPulseWidth (x); u.setDelay (x); u.setAmp (x * 1000.0f); u.setRectifyMode ((int) (x * 2.0f)); }),
          {} },
        { "bit-crusher",
          maker<QoBitCrusher> ([] (QoBitCrusher& u) { u.setQuantizeMode (QoBitCrusher::firstOrder); u.setBitFactor (0.25f); }),
          on<QoBitCrusher> ([] (QoBitCrusher& u, float x) { u.setQuantizeMode ((int) (x * 2.0f)); u.setBitFactor (x); u.setQualityFactor (x); }),
          {},
          [] (FxUnitEntry::Unit& u) { static_cast<QoBitCrusher&> (u).setQualityFactor (0.5f); } },
        { "bit-crusher-second-order",
          maker<QoBitCrusher> ([] (QoBitCrusher& u) { u.setQuantizeMode (QoBitCrusher::secondOrder); u.setBitFactor (0.2f); }),
          on<QoBitCrusher> ([] (QoBitCrusher& u, float x) { u.setBitFactor (x); u.setQualityFactor (x); }),
          {} },
        { "sample-rate-reducer",
          maker<QoSrr> ([] (QoSrr& u) { u.setSrFactor (0.35f); }),
          on<QoSrr> ([] (QoSrr& u, float x) { u.setSrFactor (x); }),
          {} },
        { "sine-drive",
          maker<QoSinDrive> ([] (QoSinDrive& u) { u.setDrive (1.0f); }),
          on<QoSinDrive> ([] (QoSinDrive& u, float x) { u.setDrive (x * 20.0f - 9.0f); }),
          {} },
        { "grain-shifter",
          maker<QoGrainShifter> ([] (QoGrainShifter&) {}),
          on<QoGrainShifter> ([] (QoGrainShifter& u, float x) { u.setTune (x * 48.0f - 24.0f); u.setGrainSize (x); }),
          {},
          [] (FxUnitEntry::Unit& u)
          {
              // The grain shifter's maker also sets nothing; tune 7 and grain size 0.5 are applied
              // only here.
              auto& shifter = static_cast<QoGrainShifter&> (u);
              shifter.setTune (7.0f);
              shifter.setGrainSize (0.5f);
          } },
        { "grain-shifter-2",
          maker<QoGrainShifter2> ([] (QoGrainShifter2& u) { u.setTune (-5.0f); u.setGrainSize (0.4f); u.setPtchRnd (0.3f); }),
          on<QoGrainShifter2> ([] (QoGrainShifter2& u, float x) { u.setTune (x * 48.0f - 24.0f); u.setGrainSize (x); u.setPtchRnd (x); }),
          {} },
        { "plate-reverb",
          maker<QoPlateReverb> ([] (QoPlateReverb& u) { u.setMix (0.4f); }),
          on<QoPlateReverb> ([] (QoPlateReverb& u, float x) { u.setPreDelay (x); u.setDecay (x * 2.0f); u.setDamp (x); u.setModRateDep (x * 50.0f, x * 10.0f); u.setMix (x); }),
          on<QoPlateReverb> ([] (QoPlateReverb& u, float m) { u.setMix (m); }),
          [] (FxUnitEntry::Unit& u)
          {
              // The maker sets only the mix; pre-delay, decay and damping are restored here after
              // prepare.
              auto& reverb = static_cast<QoPlateReverb&> (u);
              reverb.setPreDelay (0.1f);
              reverb.setDecay (0.7f);
              reverb.setDamp (0.5f);
          } },
        { "compressor",
          maker<QoCompressor> ([] (QoCompressor& u) { u.setParams (0.53f, 0.62f, 0.2f, 0.45f); }),
          on<QoCompressor> ([] (QoCompressor& u, float x) { u.setParams (1.0f - x, x, x, x); }),
          {} },
        { "gate",
          maker<QoGate> ([] (QoGate&) {}),
          on<QoGate> ([] (QoGate& u, float x) { u.setParams (x, x, x, x); }),
          {},
          [] (FxUnitEntry::Unit& u) { static_cast<QoGate&> (u).setParams (0.3333f, 0.5f, 0.0f, 0.47f); } },
        { "envelope-shaper",
          maker<QoEnvShaper> ([] (QoEnvShaper& u) { u.setAtkAndSus (0.8f, 0.3f); }),
          on<QoEnvShaper> ([] (QoEnvShaper& u, float x) { u.setAtkAndSus (x, x); }),
          {} },
        { "limiter",
          maker<QoLimiter> ([] (QoLimiter& u) { u.setThreshDB (-6.0f); u.setAtkSec (0.005f); u.setRelSec (0.05f); }),
          on<QoLimiter> ([] (QoLimiter& u, float x) { u.setThreshDB (-120.0f * x); u.setAtkSec (x * 0.1f); u.setRelSec (x); }),
          {} },
    };
}
} // namespace fxcatalogue
