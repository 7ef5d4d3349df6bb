#include "engine/mod/ModSrcHandler.h"

namespace
{
struct SourceKind
{
    const char* namePrefix;
    int numOutputs;
    bool pairedOutputs; // X and Y of each unit
};

// In ModId order; the outputs of each kind are counted from 1.
constexpr SourceKind sourceKinds[] {
    { "LFO", 8, false },   { "RND", 4, false },     { "ENV", 4, false },  { "XY", 8, true },
    { "STPSQ", 4, false }, { "SHAPER", 4, false },  { "TDLFO", 8, true }, { "MACRO", 8, false },
    { "GATESEQ", 4, false }, { "MATH", 4, false },
};
} // namespace

ModSrcHandler::ModSrcHandler()
{
    int modId = 0;
    for (const auto& kind : sourceKinds)
    {
        for (int output = 0; output < kind.numOutputs; ++output, ++modId)
        {
            sourceNames.add (juce::String (kind.namePrefix) + juce::String (output + 1));
            shortLabels[(size_t) modId] = kind.pairedOutputs
                                              ? juce::String (output % 2 == 0 ? "X" : "Y") + juce::String (output / 2 + 1)
                                              : juce::String (output + 1);
        }
    }

    for (int lane = 1; lane <= 16; ++lane)
        laneNames.add ("tsq" + juce::String (lane));
}
