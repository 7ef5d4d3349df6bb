/*
 * Builds the two tables of property-ID heads once, at construction, and answers lookups both ways:
 * an id gives its head through a bounds-checked array read, and a head gives its id through a
 * linear search. fillHeads writes runs of heads into consecutive slots from a start index. indexOf
 * returns -1 for a head the table lacks.
 */
#include "plugin/ParamHeadHandler.h"

#include <algorithm>

namespace
{
// One family of heads: its letter and how many numbered instances follow in a row.
struct HeadRun
{
    char letter;
    int count;
};

// Heads are prefix, family letter, instance digit within the family, "_".
template <size_t N>
int fillHeads (std::array<juce::String, N>& heads, int first, const char* prefix, std::initializer_list<HeadRun> runs)
{
    // The caller must keep first plus the sum of the run counts within N, because the indexed
    // write below is unchecked; the return value is the next free slot.
    auto index = first;
    for (const auto& run : runs)
        for (int n = 0; n < run.count; ++n)
            heads[(size_t) index++] = prefix + juce::String::charToString ((juce::juce_wchar) run.letter) + juce::String (n) + "_";
    return index;
}

template <size_t N>
int indexOf (const std::array<juce::String, N>& heads, const juce::String& head)
{
    // The first match wins, so a head stored twice reports its lower index.
    const auto found = std::find (heads.begin(), heads.end(), head);
    return found == heads.end() ? -1 : (int) std::distance (heads.begin(), found);
}
} // namespace

ParamHeadHandler::ParamHeadHandler()
{
    // One head per channel: a unit with several outputs has a head for each.
    for (const auto& kind : modUnitKinds)
        fillHeads (modParamHeads, kind.firstId, "M_", { { kind.letter, kind.numChannels() } });
    fxParamHeads[0] = "A0_";
    // Example: from slot 1 the B run fills "F_B0_" to "F_B5_" in slots 1 to 6, and "F_C0_" follows
    // in slot 7.
    fillHeads (fxParamHeads, 1, "F_", { { 'B', 6 }, { 'C', 8 }, { 'D', 5 }, { 'E', 5 }, { 'F', 2 },
                                       { 'G', 4 }, { 'H', 3 }, { 'I', 4 }, { 'J', 3 } });
}

juce::String ParamHeadHandler::getModParamHead (int modId) const
{
    return modParamHeads.at ((size_t) modId);
}

juce::String ParamHeadHandler::getFxParamHead (int fxId) const
{
    return fxParamHeads.at ((size_t) fxId);
}

int ParamHeadHandler::getIndexFromModPrmHead (juce::String head) const
{
    return indexOf (modParamHeads, head);
}

int ParamHeadHandler::getIndexFromFxPrmHead (juce::String head) const
{
    return indexOf (fxParamHeads, head);
}
