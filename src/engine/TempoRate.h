#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** The rate rule of everything that runs at a division of the tempo (the modulation
    LFOs, the band-pass LFO, the formant rotation): one place for the divisions and
    the limits, so the units cannot drift apart. */
namespace TempoRate
{
/** The synced divisions, from "128/1" (d = 0) to "1/64" (d = 13). */
constexpr int numDivisions = 14;
/** Slower host tempi count as this one. */
constexpr float minBpm = 10.0f;
constexpr float minSyncedHz = 0.001f;
constexpr float minFreeHz = 0.01f;
constexpr float maxHz = 20.0f;

/** Hz per BPM of a division, K(d) = 2^d / 30720: "1/4" (d = 9) is one cycle a beat. */
inline float divisionFactor (int division) noexcept
{
    // 2^d from a table: a library ldexp call costs more than the rest of a rate update
    static constexpr float powersOfTwo[numDivisions] { 1.0f,   2.0f,   4.0f,    8.0f,    16.0f,   32.0f,   64.0f,
                                                       128.0f, 256.0f, 512.0f, 1024.0f, 2048.0f, 4096.0f, 8192.0f };
    return powersOfTwo[juce::jlimit (0, numDivisions - 1, division)] / 30720.0f;
}

/** What a synced rate is divided by: 0.666667 for a triplet, 1.5 dotted, else 1. */
inline float syncTypeFactor (int syncType) noexcept
{
    // a triplet plays 1.5 times as fast, a dotted note 1.5 times as slow
    return syncType == 1 ? 0.666667f : syncType == 2 ? 1.5f : 1.0f;
}

/** The host tempo the rates are computed from. */
inline float tempoOf (float bpm) noexcept { return juce::jmax (bpm, minBpm); }

/** Rate in Hz of a division at the host tempo, plus the unit's modulation offset in Hz
    (each unit scales its own by the tempo), within minSyncedHz .. maxHz. */
inline float syncedHz (int division, int syncType, float bpm, float offsetHz) noexcept
{
    const auto base = divisionFactor (division) * tempoOf (bpm) / syncTypeFactor (syncType);
    return juce::jlimit (minSyncedHz, maxHz, base + offsetHz);
}
} // namespace TempoRate
