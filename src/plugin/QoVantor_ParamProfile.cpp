/*
 * Fills per-index parameter tables from a static row table: each row gives the ID, name, the range
 * end and step (every range starts at 0), the default, the unit suffix, whether the parameter is
 * discrete, and a function that turns a value into display text. makeMyParamProfiles resets every
 * vector to numParams entries and then copies the rows by index, so a row's position in paramSpecs
 * is its parameter index. The lookup by ID walks that same order. nonAutomatableIdx is cleared and
 * nothing here adds to it.
 */
#include "plugin/QoVantor_ParamProfile.h"

#include "data/FilterType.h"

#include <cmath>
#include <cstdio>

namespace
{
// Shortest general form with at most six significant digits ("20", "1.23", "-0.1").
juce::String number (double x)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.6g", x + 0.0); // + 0.0 turns -0 into 0
    return text;
}

juce::String signedTenths (float v, float span)
{
    // With span 240: v = 0.75 gives floor(180 − 120) = 60, shown as "+6"; v = 0.5 gives "0"
    // without a sign; v = 0.25 gives −60, shown as "-6".
    const auto tenths = std::floor (span * v - 0.5f * span);
    return (v > 0.5f ? "+" : "") + number ((double) tenths * (double) 0.1f);
}

juce::String onOff (float v, int) { return v > 0.5f ? "ON" : "OFF"; }

juce::String filterType (float v, int)
{
    // NaN shows the first type; any other value is clamped to the table and truncated, so 2.7
    // picks entry 2.
    const auto k = std::isnan (v) ? 0 : (int) juce::jlimit (0.0f, (float) (filterTypeCount - 1), v);
    return filterTypeNames[k];
}

juce::String pan (float v, int)
{
    // Only the exact centre reads "C"; otherwise the distance from the centre, in whole percent,
    // with its side: v = 0.25 gives "L: 50".
    if (v == 0.5f)
        return "C";
    return (v > 0.5f ? "R: " : "L: ") + number (std::trunc (std::abs (200.0f * v - 100.0f)));
}

juce::String percent (float v, int) { return number (std::floor (100.0f * v)); }
juce::String masterGain (float v, int) { return signedTenths (v, 240.0f); }
juce::String svfOffset (float v, int) { return signedTenths (v, 200.0f); }

// The SVF cutoff maps 0..1 exponentially onto about 20 Hz .. 22 kHz.
juce::String cutoff (float v, int)
{
    // v = 0 gives about 20.05 Hz, shown as "20"; below 1000 Hz the value is truncated to tenths.
    const auto hz = (float) std::exp (7.000614070152146 * (double) v + 2.9982291157007346);
    if (hz < 1000.0f)
        return number ((float) (std::trunc (10.0f * hz) * 0.1f));
    // From 1000 Hz, kilohertz truncated to hundredths: about 22002 Hz at v = 1 gives 2200 × 0.01,
    // shown as "22k".
    return number (std::trunc (hz * 0.1f) * 0.01) + "k";
}

juce::String drivePos (float v, int) { return v > 0.5f ? "Post" : "Pre"; }
// Both add one to the value, so 0, 1 and 2 show as "1Oct".."3Oct" and "Mode1".."Mode3".
juce::String octaves (float v, int) { return number (v + 1.0f) + "Oct"; }
juce::String resoMode (float v, int) { return "Mode" + number (1.0f + v); }

struct ParamSpec
{
    const char* id;
    const char* name;
    float end, step, defaultValue;
    const char* suffix;
    bool discrete;
    juce::String (*toText) (float, int);
};

// A step of 0 leaves a range continuous; an end of 1 with step 1 makes a two-state switch, and an
// end of 5 with step 1 gives six types.
const ParamSpec paramSpecs[QoVantor_ParamProfile::numParams] = {
    { "A0_a0", "Filter Power", 1, 1, 1, "", true, onOff },
    { "A0_e0", "Filter Type", 5, 1, 0, "", true, filterType },
    { "A0_c0", "Filter Pan", 1, 0, 0.5f, "", false, pan },
    { "A0_d0", "Filter Level", 1, 0, 1, "", false, percent },
    { "A0_f0", "Filter Mix", 1, 0, 1, "%", false, percent },
    { "A0_h0", "Master In", 1, 0, 0.5f, "dB", false, masterGain },
    { "A0_i0", "Master Out", 1, 0, 0.5f, "dB", false, masterGain },
    { "A1_a0", "SVF Cutoff", 1, 0, 1, "Hz", false, cutoff },
    { "A1_b0", "SVF Reso", 1, 0, 0, "", false, percent },
    { "A1_c0", "SVF Morph", 1, 0, 0, "", false, percent },
    { "A1_d0", "SVF Drive", 1, 0, 0, "", false, percent },
    { "A1_e0", "SVF Offset", 1, 0, 0.5f, "%", false, svfOffset },
    { "A1_f0", "SVF Smooth", 1, 0, 0.3f, "%", false, percent },
    { "A1_g0", "SVF Drive Pos", 1, 1, 0, "", true, drivePos },
    { "A1_h0", "SVF Offset Range", 2, 1, 0, "", true, octaves },
    { "A2_a0", "Reso Mode", 2, 1, 0, "", true, resoMode },
    { "A2_b0", "Reso BP1", 1, 0, 0.33f, "", false, percent },
    { "A2_c0", "Reso BP2", 1, 0, 0.5f, "", false, percent },
    { "A2_d0", "Reso BP3", 1, 0, 0.66f, "", false, percent },
    { "A2_e0", "Reso Reso", 1, 0, 0, "", false, percent },
    { "A2_f0", "Reso Drive", 1, 0, 0, "", false, percent },
    { "A2_g0", "Reso Spread", 1, 0, 0.5f, "%", false, percent },
    { "A2_m0", "Reso Smooth", 1, 0, 0.3f, "%", false, percent },
    { "A2_n0", "Reso Drive Pos", 1, 1, 0, "", true, drivePos },
    { "dummy", "Dummy", 1, 1, 0, "", true, percent },
};
} // namespace

QoVantor_ParamProfile::QoVantor_ParamProfile()
{
    makeMyParamProfiles();
}

void QoVantor_ParamProfile::makeMyParamProfiles()
{
    const auto n = (size_t) numParams;
    paramIDs.assign (n, {});
    paramNames.assign (n, {});
    paramSuffixes.assign (n, {});
    valRanges.assign (n, juce::NormalisableRange<float> (0.0f, 1.0f));
    defVals.assign (n, 0.0f);
    nonAutomatableIdx.clear();
    discreteIdx.clear();
    // An empty-text placeholder that the loop below replaces for every index.
    valueToTextFuncs.assign (n, [] (float, int) { return juce::String(); });

    for (size_t i = 0; i < n; ++i)
    {
        const auto& spec = paramSpecs[i];
        paramIDs[i] = spec.id;
        paramNames[i] = spec.name;
        valRanges[i] = juce::NormalisableRange<float> (0.0f, spec.end, spec.step);
        defVals[i] = spec.defaultValue;
        if (spec.discrete)
            discreteIdx.push_back ((int) i);
        valueToTextFuncs[i] = spec.toText;
        paramSuffixes[i] = spec.suffix;
    }
}

int QoVantor_ParamProfile::getParamIndexFromString (const juce::String& id) const
{
    // Linear search in table order; −1 when no ID matches.
    for (size_t i = 0; i < paramIDs.size(); ++i)
        if (paramIDs[i] == id)
            return (int) i;
    return -1;
}
