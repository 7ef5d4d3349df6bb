/*
 * Keeps the control sequencer's pattern data in step with the "trigseq" tree. Tree edits only
 * restart short one-shot timers. The timer callback then rebuilds a pattern's step ranges on the
 * message thread, swaps them in under gridLock and raises patternChanged. The audio thread answers
 * that flag in takeChangedPattern with a non-blocking copy into activeRanges. Lane probabilities
 * go straight into laneProbs, either from a single lane property or from the stored per-pattern
 * children, while setParamVal stores the settings that host parameters carry.
 */
#include "data/GateCtrlSeqData.h"

#include "data/QoPropertyId.h"
#include "data/QoPropertyValue.h"

#include <optional>

using namespace QoPropertyValue;

namespace
{
enum TimerId
{
    currentGridTimer = 0,
    allPatternsTimer = 1,
    currentProbabilitiesTimer = 2
};

// Restarting a running JUCE timer resets its countdown, so a burst of edits less than 5 ms apart
// ends in a single reload.
constexpr int reloadDelayMs = 5;

// A grid segment "lane_start_length" as the range [start, start + length), empty at
// start for a negative length; nullopt unless the text holds exactly three tokens.
std::optional<std::pair<int, juce::Range<int>>> parseSegment (const juce::String& text)
{
    juce::StringArray tokens;
    // The third argument is the quote character, so underscores inside double quotes do not split
    // a token.
    tokens.addTokens (text, "_", "\"");
    if (tokens.size() != 3)
        return std::nullopt;

    // Tokens are read as 64-bit values and clamped to the int range, and start + length is summed
    // in 64 bits, so large values saturate. For example, start 2147483640 with length 100 ends at
    // 2147483647. Text that is not a number reads as 0.
    const auto toInt32 = [] (juce::int64 v)
    {
        return static_cast<int> (juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v));
    };
    const auto lane = toInt32 (tokens[0].getLargeIntValue());
    const auto start = toInt32 (tokens[1].getLargeIntValue());
    const auto length = toInt32 (tokens[2].getLargeIntValue());
    const auto end = toInt32 (juce::int64 (start) + length);
    // Example: "3_4_2" gives lane 3 with steps [4, 6), and "3_4_-2" gives an empty range at 4,
    // since juce::Range raises an end below its start up to the start.
    return std::make_pair (lane, juce::Range<int> (start, end));
}
} // namespace

GateCtrlSeqData::GateCtrlSeqData (juce::UndoManager& um) : QoDataModelBase (um)
{
    // Every lane of every pattern starts at probability 1 until the tree supplies stored values.
    for (int p = 0; p < numPatterns; ++p)
        setPatternProbabilities (p, 1.0f);
}

GateCtrlSeqData::~GateCtrlSeqData()
{
    stopTimer (currentGridTimer);
    stopTimer (allPatternsTimer);
    stopTimer (currentProbabilitiesTimer);
    cachedVt.getValueTree().removeListener (this);
}

void GateCtrlSeqData::setValueTreeToCashedVt (juce::ValueTree vt)
{
    cachedVt.getValueTree().removeListener (this);
    // Used as a handle on the bound tree: the callbacks reach the grid and probability children
    // through cachedVt.getValueTree().
    cachedVt.referTo (vt, "trigseq", nullptr, 0.0f);
    cachedVt.getValueTree().addListener (this);
}

void GateCtrlSeqData::setParamVal (const juce::String& id, float value)
{
    // The letter at position 2 selects the setting; stateChanged is raised even for ignored
    // letters and out-of-range patterns.
    const auto letter = QoPropertyId::charAt (id, 2);
    stateChanged.store (true, std::memory_order_release);
    value = finite (value);

    switch (letter)
    {
        case 'b': syncOn = isOn (value); break;
        case 'c': rateMode = toInt (value); break;
        case 'd': syncDivision = toInt (value); break;
        case 'e': freeRate = value; break;
        case 'f': swing = value; break;
        case 'g': ctrlSeqOn = isOn (value); break;
        case 'h': lastStep = toInt (value); break;
        case 'i':
        {
            const auto pattern = toInt (value);
            // Out-of-range patterns are dropped, which keeps patternIndex within 0 to 11 for the
            // array indexing elsewhere.
            if (pattern < 0 || pattern >= numPatterns)
                return;
            patternIndex = pattern;
            // Starting a timer takes JUCE's timer lock; no host parameter of this
            // edition reaches this route, so it never runs on the audio thread.
            startTimer (currentProbabilitiesTimer, reloadDelayMs);
            // The control sequencer copies the new pattern's stored ranges at its next block,
            // while that pattern's probabilities are reloaded from the tree only after the timer's
            // delay.
            patternChanged.store (true, std::memory_order_release);
            break;
        }
        default: break;
    }
}

void GateCtrlSeqData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto& id = property.toString();
    stateChanged.store (true, std::memory_order_release);

    // Any property whose ID starts with 'G' counts as a grid edit. The current pattern's grid is
    // reloaded once after the delay instead of being parsed on every edit.
    if (QoPropertyId::charAt (id, 0) == 'G')
    {
        startTimer (currentGridTimer, reloadDelayMs);
        return;
    }

    const auto letter = QoPropertyId::charAt (id, 3);
    if (letter != 'l' && letter != 'm')
        return;

    // Example: 'l' with last digit 7 is lane 7, and 'm' with 5 is lane 15. 'm' with 6 or more
    // gives 16 or above and is ignored. The value is written into the current pattern's row.
    const int lane = QoPropertyId::lastDigit (id) + (letter == 'm' ? 10 : 0);
    if (lane < numLanes)
        laneProbs[static_cast<size_t> (patternIndex.load())][static_cast<size_t> (lane)] = read (tree, property);
}

void GateCtrlSeqData::timerCallback (int timerID)
{
    // Stopping first makes each timer fire once per start.
    stopTimer (timerID);
    const int pattern = patternIndex.load();

    switch (timerID)
    {
        case currentGridTimer:
            reloadGrid (pattern);
            patternChanged.store (true, std::memory_order_release);
            break;
        case allPatternsTimer:
            recallAllPatternData();
            break;
        case currentProbabilitiesTimer:
        {
            const auto probabilities = cachedVt.getValueTree().getChildWithName (probTreeName);
            // When the probability child exists but holds nothing for this pattern, every lane
            // falls back to 1; when the child itself is missing, the current values are kept.
            if (probabilities.isValid() && ! readStoredProbabilities (probabilities, pattern))
                setPatternProbabilities (pattern, 1.0f);
            break;
        }
        default: break;
    }
}

void GateCtrlSeqData::recallAllPatternData()
{
    for (int p = 0; p < numPatterns; ++p)
        reloadGrid (p);

    const auto probabilities = cachedVt.getValueTree().getChildWithName (probTreeName);
    // Unlike the single-pattern timer path, a pattern with no stored child keeps its previous
    // probabilities here.
    if (probabilities.isValid())
        for (int p = 0; p < numPatterns; ++p)
            readStoredProbabilities (probabilities, p);

    // A single raise after all twelve grids are rebuilt lets the audio thread copy the current
    // pattern once.
    patternChanged.store (true, std::memory_order_release);
}

void GateCtrlSeqData::reloadGrid (int pattern)
{
    // Built without the lock, so the lock is held only for the copy below and the audio thread's
    // try-lock seldom misses.
    PatternRanges ranges {};

    // Pattern 0 reads child "gridptrn1". A missing child is an invalid tree with no properties,
    // which leaves every lane empty.
    const auto grid = cachedVt.getValueTree().getChildWithName (gridPrefix + juce::String (pattern + 1));
    for (int i = 0; i < grid.getNumProperties(); ++i)
    {
        const auto segment = parseSegment (grid.getProperty (grid.getPropertyName (i)).toString());
        // Malformed segments and lanes outside 0 to 15 are skipped; the ranges keep the order of
        // the child's properties.
        if (segment && segment->first >= 0 && segment->first < numLanes)
            ranges[static_cast<size_t> (segment->first)].push_back (segment->second);
    }

    const juce::SpinLock::ScopedLockType lock (gridLock);
    gridRanges[static_cast<size_t> (pattern)] = ranges;
}

bool GateCtrlSeqData::readStoredProbabilities (const juce::ValueTree& probabilities, int pattern)
{
    const auto stored = probabilities.getChildWithName ("ptrn" + juce::String (pattern + 1));
    if (! stored.isValid())
        return false;

    for (int lane = 0; lane < numLanes; ++lane)
    {
        // Lane 0 reads "prob1" and lane 15 reads "prob16"; a lane with no stored value gets 1.
        const juce::Identifier property ("prob" + juce::String (lane + 1));
        laneProbs[static_cast<size_t> (pattern)][static_cast<size_t> (lane)] =
            stored.hasProperty (property) ? read (stored, property) : 1.0f;
    }
    return true;
}

void GateCtrlSeqData::setPatternProbabilities (int pattern, float probability) noexcept
{
    // The pattern is not range-checked here; the callers pass 0 to 11.
    for (auto& laneProbability : laneProbs[static_cast<size_t> (pattern)])
        laneProbability = probability;
}

bool GateCtrlSeqData::takeChangedPattern() noexcept
{
    if (! patternChanged.exchange (false, std::memory_order_acq_rel))
        return false;

    const juce::SpinLock::ScopedTryLockType lock (gridLock);
    if (! lock.isLocked())
    {
        patternChanged.store (true, std::memory_order_release);
        return false;
    }

    // patternIndex is read under the lock, so the copy is of whichever pattern is current at that
    // moment.
    activeRanges = gridRanges[static_cast<size_t> (patternIndex.load())];
    return true;
}

GateCtrlSeqData::PatternRanges GateCtrlSeqData::getGridRanges (int pattern) const
{
    const juce::SpinLock::ScopedLockType lock (gridLock);
    // Out-of-range patterns are clamped: -3 reads pattern 0 and 20 reads pattern 11.
    return gridRanges[static_cast<size_t> (juce::jlimit (0, numPatterns - 1, pattern))];
}
