/*
 * Routes each change in the modulation tree into the settings records of the modulation units, and
 * tells other threads what changed through atomic flags. The third character of a property ID
 * picks the handler: 'Z' goes to the rack-wide switches and 'A'-'J' to a unit kind. A kind handler
 * parses the unit digit, control letter and digit, and that kind's static QoFieldTable stores the
 * value into the unit's record. The table returns the flags its row names, and raise() turns them
 * into polarityChanged, biStatesChanged and unitListChanged. The rack-order text is parsed and
 * published for the audio thread, which takes it through takeChangedRackOrder. A load replays
 * every property through the same path, and replayingLoad forces the rack order to republish.
 */
#include "data/ModDataHandler.h"

#include "data/QoFieldTable.h"
#include "data/QoRackOrderParser.h"

using namespace QoPropertyValue;

namespace
{
// Flags a row raises after storing.
enum Raises : uint32_t
{
    raisesPolarity = 1, // a bipolar switch: the editor's polarity and the engines' table
    raisesBiStates = 2, // the engines' polarity table only
    raisesUnitList = 4  // the editor's list of units
};

// A list of rows for one record type, so the shared rows can be built once and joined with each
// kind's own rows.
template <typename Record>
using Rows = std::vector<typename QoFieldTable<Record>::Field>;

// Lane and power, the first letters of every unit but the macros.
template <typename Record>
Rows<Record> unitRows()
{
    // '0' stores the control-sequencer lane and 'a' the power switch; the macro table writes its
    // own lane row and has no power row.
    return { { '0', &Record::ctrlSeqTrack }, { 'a', &Record::power } };
}

// Lane and power, then the tempo controls of the units that run on a rate.
template <typename Record>
Rows<Record> tempoUnitRows()
{
    auto rows = unitRows<Record>();
    // The tempo letters h-k follow the shared rows; none of the kinds using these rows repeats h-k
    // in its own rows.
    rows.insert (rows.end(), { { 'h', &Record::sync }, { 'i', &Record::divType }, { 'j', &Record::syncRate }, { 'k', &Record::freeRate } });
    return rows;
}

// Item digit (+ 10 on a list's second letter) of a list; an item past the list's end
// is not stored.
template <typename T, size_t N, typename Value>
void storeItem (std::array<QoRelaxedAtomic<T>, N>& list, int digit, bool secondLetter, Value value) noexcept
{
    // 'm' with digit 5 on stepValues gives index 15, the last of 16 steps. 'r' with digit 5 also
    // gives 15, but stepConnect holds only 15 items, so that value is dropped.
    const auto index = static_cast<size_t> (digit + (secondLetter ? 10 : 0));
    if (index < N)
        list[index] = value;
}

// A step index 0-15; anything else leaves the field as it was.
bool storeStep (QoRelaxedAtomic<int32_t>& field, float v) noexcept
{
    // Returning false tells the range rows that nothing was stored, so they leave the other end
    // alone.
    const auto step = toInt (v);
    if (step < 0 || step >= StepSeqData::numSteps)
        return false;
    field = step;
    return true;
}

const QoFieldTable<LfoData>& lfoFields()
{
    using R = LfoData;
    // Static, so each table is built once on its first call. The bipolar row raises polarity so
    // the editor and the engines' table follow the switch.
    static const QoFieldTable<R> table { tempoUnitRows<R>(),
                                         { { 'c', &R::bipolar, nullptr, raisesPolarity },
                                           { 'd', &R::invert },
                                           { 'e', &R::squared },
                                           { 'f', &R::saturate },
                                           { 'g', &R::waveform },
                                           { 'l', &R::phase },
                                           { 'm', &R::offset },
                                           { 'n', &R::smooth },
                                           { 'o', &R::level } } };
    return table;
}

const QoFieldTable<RndData>& rndFields()
{
    using R = RndData;
    static const QoFieldTable<R> table { tempoUnitRows<R>(),
                                         { { 'c', &R::bipolar, nullptr, raisesPolarity },
                                           { 'd', &R::linear },
                                           { 'l', &R::smooth },
                                           { 'm', &R::output } } };
    return table;
}

const QoFieldTable<EnvfData>& envfFields()
{
    using R = EnvfData;
    static const QoFieldTable<R> table { unitRows<R>(),
                                         { { 'c', &R::sidechain },
                                           { 'd', &R::inGain },
                                           { 'e', &R::rise },
                                           { 'f', &R::fall },
                                           { 'g', &R::delay } } };
    return table;
}

const QoFieldTable<XyData>& xyFields()
{
    using R = XyData;
    static const QoFieldTable<R> table { unitRows<R>(), { { 'c', &R::x }, { 'd', &R::y } } };
    return table;
}

const QoFieldTable<StepSeqData>& stepSeqFields()
{
    using R = StepSeqData;
    static const QoFieldTable<R> table {
        tempoUnitRows<R>(),
        { { 'c', &R::bipolar, nullptr, raisesPolarity },
          { 'f', &R::gate },
          { 'g', &R::output },
          { 'n', &R::shuffle },
          { 'o', &R::jitter },
          { 'p', &R::smooth },
          // The played range never inverts: the later write moves the other end.
          { 'd', {}, [] (R& r, int, float v) noexcept
            {
                // With start 3 and end 8, a start of 12 is stored and the end follows to 12. A
                // start of 20 fails storeStep, and neither end moves.
                if (storeStep (r.rangeStart, v) && r.rangeEnd.load() < r.rangeStart.load())
                    r.rangeEnd = r.rangeStart.load();
            } },
          { 'e', {}, [] (R& r, int, float v) noexcept
            {
                // With start 5, an end of 2 is stored and pulls the start down to 2, so start <=
                // end still holds.
                if (storeStep (r.rangeEnd, v) && r.rangeEnd.load() < r.rangeStart.load())
                    r.rangeStart = r.rangeEnd.load();
            } },
          { 'l', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepValues, d, false, finite (v)); } },
          { 'm', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepValues, d, true, finite (v)); } },
          { 'q', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepConnect, d, false, isOn (v)); } },
          { 'r', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepConnect, d, true, isOn (v)); } },
          { 's', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepShapes, d, false, juce::jlimit (0, 6, toInt (v))); } },
          { 't', {}, [] (R& r, int d, float v) noexcept { storeItem (r.stepShapes, d, true, juce::jlimit (0, 6, toInt (v))); } } }
    };
    return table;
}

const QoFieldTable<ShaperSettings>& shaperFields()
{
    using R = ShaperSettings;
    static const QoFieldTable<R> table { tempoUnitRows<R>(),
                                         { { 'c', &R::bipolar, nullptr, raisesPolarity },
                                           { 'f', &R::smooth },
                                           { 'g', &R::output } } };
    return table;
}

const QoFieldTable<TwodLfoData>& twodLfoFields()
{
    using R = TwodLfoData;
    static const QoFieldTable<R> table { tempoUnitRows<R>(), { { 's', &R::figure }, { 'l', &R::shape }, { 'm', &R::size } } };
    return table;
}

const QoFieldTable<MacroData>& macroFields()
{
    using R = MacroData;
    // Lists the lane row and no power row, since each macro has its own on switch 'c'. 'h' raises
    // only the engines' polarity table, and 'y' clamps the count to 0-3 and raises the unit list.
    static const QoFieldTable<R> table {
        { '0', &R::ctrlSeqTrack },
        { 'c', &R::macroOn },
        { 'd', &R::bipolar, nullptr, raisesPolarity },
        { 'e', &R::knobValue },
        { 'f', &R::buttonValue },
        { 'h', &R::mode, nullptr, raisesBiStates },
        { 'y', {}, [] (R& r, int, float v) noexcept { r.macroCount = juce::jlimit (0, 3, toInt (v)); }, raisesUnitList },
    };
    return table;
}

const QoFieldTable<GateSeqData>& gateSeqFields()
{
    using R = GateSeqData;
    // 'c' goes through a lambda rather than a member row so the stored cell count is clamped to
    // 1-16.
    static const QoFieldTable<R> table {
        tempoUnitRows<R>(),
        { { 'c', {}, [] (R& r, int, float v) noexcept { r.stepCount = juce::jlimit (1, GateSeqData::numCells, toInt (v)); } },
          { 'd', &R::direction },
          { 'e', &R::reverse },
          { 'n', &R::shuffle },
          { 'l', {}, [] (R& r, int d, float v) noexcept { storeItem (r.cellLevels, d, false, finite (v)); } },
          { 'm', {}, [] (R& r, int d, float v) noexcept { storeItem (r.cellLevels, d, true, finite (v)); } } }
    };
    return table;
}

const QoFieldTable<MathData>& mathFields()
{
    using R = MathData;
    // Uses only the shared lane and power rows, so its 'h'-'k' letters are its own smooth and
    // source levels, not tempo controls.
    static const QoFieldTable<R> table { unitRows<R>(),
                                         { { 'c', &R::source1 },
                                           { 'd', &R::source2 },
                                           { 'e', &R::source3 },
                                           { 'f', &R::op1 },
                                           { 'g', &R::op2 },
                                           { 'i', &R::srcLevel1 },
                                           { 'j', &R::srcLevel2 },
                                           { 'k', &R::srcLevel3 },
                                           { 'l', &R::level },
                                           { 'h', &R::smooth } } };
    return table;
}

// Stores one value into the record that the ID's unit digit names; a digit past the
// array's end changes nothing. Returns the flags to raise.
template <typename Record, typename Stored, size_t N>
uint32_t storeInUnit (std::array<Record, N>& records, const QoFieldTable<Stored>& table, const juce::String& id, float v) noexcept
{
    // Splits the ID into the unit digit at position 3, the control letter at position 5 and the
    // digit after it.
    const auto parts = QoPropertyId::parseUnitId (id);
    // A negative unit becomes a large size_t and fails the same test.
    if (static_cast<size_t> (parts.unit) >= N)
        return 0;
    return table.store (records[static_cast<size_t> (parts.unit)], parts.letter, parts.digit, v);
}
} // namespace

ModDataHandler::ModDataHandler (juce::UndoManager& um) : QoDataModelBase (um)
{
    // The field tables are built on first use; build them here, so the first host
    // parameter that reaches a record on the audio thread allocates nothing.
    lfoFields(), rndFields(), envfFields(), xyFields(), stepSeqFields();
    shaperFields(), twodLfoFields(), macroFields(), gateSeqFields(), mathFields();

    // Each shaper record takes its property head. The spare fifth record (index 4) is clamped to
    // the last head, "M_F3_".
    for (size_t i = 0; i < shaperData.size(); ++i)
        shaperData[i].setPrmHead (shaperHeads[juce::jmin (i, shaperHeads.size() - 1)]);

    // Bipolar kinds hold their channels bipolar; the others follow their switch.
    for (ModId id = 0; id < ModIds::numSources; ++id)
        unitBiStates[static_cast<size_t> (id)] = modUnitKind (ModIds::kindOf (id)).polarity == ModPolarity::bipolar;
}

ModDataHandler::~ModDataHandler()
{
    // Detaches from the bound tree so it does not call back into a destroyed handler.
    modTreeRef.getValueTree().removeListener (this);
}

void ModDataHandler::setValueTreeToCashedVt (juce::ValueTree tree)
{
    // Leaves the old tree first; otherwise both trees would keep calling valueTreePropertyChanged.
    modTreeRef.getValueTree().removeListener (this);
    // The tree is held through a CachedValue on its "modmain" property, with no undo manager.
    modTreeRef.referTo (tree, "modmain", nullptr, 0.0f);
    modTreeRef.getValueTree().addListener (this);
}

void ModDataHandler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    using KindHandler = void (ModDataHandler::*) (const juce::String&, float);
    // Indexed by the kind letter minus 'A', so the order must match modUnitKinds. For example, 'E'
    // gives 4 and reaches handleStepSeqParams.
    static constexpr std::array<KindHandler, numModKinds> kindHandlers {
        &ModDataHandler::handleLfoParams,    &ModDataHandler::handleRndParams,
        &ModDataHandler::handleEnvfParams,   &ModDataHandler::handleXyParams,
        &ModDataHandler::handleStepSeqParams, &ModDataHandler::handleShaperParams,
        &ModDataHandler::handleTwodLfoParams, &ModDataHandler::handleMacroParams,
        &ModDataHandler::handleGateSeqParams, &ModDataHandler::handleMathParams
    };

    const auto& id = property.toString();
    const auto kind = QoPropertyId::charAt (id, 2);
    // Raised for every property before the kind is checked, so even ignored IDs mark the state
    // changed.
    stateChanged.store (true, std::memory_order_release);

    if (kind == 'Z')
        handleGlobalParams (id, read (tree, property));
    else if (kind >= modUnitKinds.front().letter && kind <= modUnitKinds.back().letter)
        (this->*kindHandlers[static_cast<size_t> (kind - modUnitKinds.front().letter)]) (id, read (tree, property));
}

void ModDataHandler::raise (uint32_t flags) noexcept
{
    // A polarity change also raises biStatesChanged, since the engines' table follows the bipolar
    // switch too. Flags from the macro mode row raise only biStatesChanged.
    if ((flags & raisesPolarity) != 0)
        polarityChanged.store (true, std::memory_order_release);
    if ((flags & (raisesPolarity | raisesBiStates)) != 0)
        biStatesChanged.store (true, std::memory_order_release);
    if ((flags & raisesUnitList) != 0)
        unitListChanged.store (true, std::memory_order_release);
}

// Each kind handler pairs its record array with its table, and passes the stored row's flags
// straight to raise().
void ModDataHandler::handleLfoParams (const juce::String& id, float v) { raise (storeInUnit (lfoData, lfoFields(), id, v)); }
void ModDataHandler::handleRndParams (const juce::String& id, float v) { raise (storeInUnit (rndData, rndFields(), id, v)); }
void ModDataHandler::handleEnvfParams (const juce::String& id, float v) { raise (storeInUnit (envfData, envfFields(), id, v)); }
void ModDataHandler::handleXyParams (const juce::String& id, float v) { raise (storeInUnit (xyData, xyFields(), id, v)); }
void ModDataHandler::handleStepSeqParams (const juce::String& id, float v) { raise (storeInUnit (stepSeqData, stepSeqFields(), id, v)); }
void ModDataHandler::handleShaperParams (const juce::String& id, float v) { raise (storeInUnit (shaperData, shaperFields(), id, v)); }
void ModDataHandler::handleTwodLfoParams (const juce::String& id, float v) { raise (storeInUnit (twodLfoData, twodLfoFields(), id, v)); }
void ModDataHandler::handleMacroParams (const juce::String& id, float v) { raise (storeInUnit (macroData, macroFields(), id, v)); }
void ModDataHandler::handleGateSeqParams (const juce::String& id, float v) { raise (storeInUnit (gateSeqData, gateSeqFields(), id, v)); }
void ModDataHandler::handleMathParams (const juce::String& id, float v) { raise (storeInUnit (mathData, mathFields(), id, v)); }

void ModDataHandler::handleGlobalParams (const juce::String& id, float v)
{
    switch (QoPropertyId::charAt (id, 5))
    {
        case 'a': modRackPower = isOn (v); break;
        case 'b':
            // The rack order is text, so it is read from the bound tree by its ID rather than
            // taken from the float value.
            rackString = modTreeRef.getValueTree().getProperty (juce::Identifier (id), juce::String()).toString();
            updateRackOrder();
            break;
        default: break;
    }
}

void ModDataHandler::updateRackOrder()
{
    constexpr int prefixLength = 4; // "MOD:"
    // Parses the text after the four-character prefix into a list of at most numSources
    // identifiers.
    const auto order = QoRackOrderParser::parse<ModIds::numSources> (rackString, prefixLength);
    // A minimise digit changes the text but not the order: the chain stays as it is.
    // A load rebuilds it all the same.
    if (! replayingLoad && order == rackOrder.read())
        return;
    // The order is published before chainChanged is raised with release ordering, so a reader that
    // sees the flag finds the new order.
    rackOrder.publish (order);
    chainChanged.store (true, std::memory_order_release);
    unitListChanged.store (true, std::memory_order_release);
}

bool ModDataHandler::takeChangedRackOrder (ModRackOrder& order) noexcept
{
    return rackOrder.tryTakeChanged (chainChanged, order);
}

bool ModDataHandler::switchedBipolar (ModId id) const noexcept
{
    if (! ModIds::isValid (id))
        return false;

    const auto kind = ModIds::kindOf (id);
    // Records are kept per channel here. Macro id 45 gives index 5, the second macro of the second
    // macro unit; for the other switchable kinds one channel per unit makes the index the unit.
    const auto index = static_cast<size_t> (id - modUnitKind (kind).firstId);
    switch (kind)
    {
        case ModKind::lfo: return lfoData[index].bipolar;
        case ModKind::rnd: return rndData[index].bipolar;
        case ModKind::stepSeq: return stepSeqData[index].bipolar;
        case ModKind::shaper: return shaperData[index].bipolar;
        case ModKind::macro: return macroData[index].bipolar;
        case ModKind::envf:
        case ModKind::xy:
        case ModKind::twodLfo:
        case ModKind::gateSeq:
        case ModKind::math: break;
    }
    return false;
}

const QoRelaxedAtomic<bool>* ModDataHandler::powerSwitchOf (ModKind kind, int index) const noexcept
{
    // The index is used unchecked, so it must lie within the kind's records.
    const auto i = (size_t) index;
    switch (kind)
    {
        case ModKind::lfo:     return &lfoData[i].power;
        case ModKind::rnd:     return &rndData[i].power;
        case ModKind::envf:    return &envfData[i].power;
        case ModKind::xy:      return &xyData[i].power;
        case ModKind::stepSeq: return &stepSeqData[i].power;
        case ModKind::shaper:  return &shaperData[i].power;
        case ModKind::twodLfo: return &twodLfoData[i].power;
        case ModKind::gateSeq: return &gateSeqData[i].power;
        case ModKind::math:    return &mathData[i].power;
        case ModKind::macro:   break;
    }
    return nullptr;
}

bool ModDataHandler::isBipolar (ModId id) const noexcept
{
    if (! ModIds::isValid (id))
        return false;

    // XY id 18 is bipolar by its kind, LFO id 3 reads lfoData[3].bipolar, and envelope id 13 is
    // false.
    switch (modUnitKind (ModIds::kindOf (id)).polarity)
    {
        case ModPolarity::switchable: return switchedBipolar (id);
        case ModPolarity::bipolar: return true;
        case ModPolarity::unipolar: break;
    }
    return false;
}

void ModDataHandler::refreshUnitBiStates() noexcept
{
    // Only switchable kinds are rewritten; bipolar and unipolar entries keep the values the
    // constructor set.
    for (const auto& kind : modUnitKinds)
        if (kind.polarity == ModPolarity::switchable)
            for (ModId id = kind.firstId; id < kind.endId(); ++id)
                unitBiStates[static_cast<size_t> (id)] = switchedBipolar (id);
}

void ModDataHandler::loadStatesFromVt (juce::ValueTree tree)
{
    // ScopedValueSetter restores the previous value on return, so the nested calls for children
    // leave the flag set until the outermost call ends.
    const juce::ScopedValueSetter<bool> loading (replayingLoad, true);
    for (int i = 0; i < tree.getNumProperties(); ++i)
        valueTreePropertyChanged (tree, tree.getPropertyName (i));

    // Children are replayed after their parent's own properties, each fully before the next.
    for (auto child : tree)
        loadStatesFromVt (child);
}

void ModDataHandler::loadShapePointStatesFromVt (juce::ValueTree tree)
{
    static const juce::Identifier editorTreeType ("editorvt");

    for (size_t k = 0; k < shaperHeads.size(); ++k)
    {
        // If the unit tree named by the head is missing, that shaper's points stay as they are. A
        // unit tree without an editor child gets the default points.
        const auto unitTree = tree.getChildWithName (shaperHeads[k]);
        if (! unitTree.isValid())
            continue;

        const auto editorTree = unitTree.getChildWithName (editorTreeType);
        if (editorTree.isValid())
            shaperData[k].loadPointStatesFromEditorVt (editorTree);
        else
            shaperData[k].handOverPoints (ShaperData::defaultPoints());
    }
}

void ModDataHandler::resetModData (ModId id)
{
    if (! ModIds::isValid (id))
        return;

    const auto kind = ModIds::kindOf (id);
    // A unit is named by its kind's first identifier plus its unit index, so XY id 17 gives unit
    // 1, while 20 or more is past the four pads.
    const auto unit = id - modUnitKind (kind).firstId;
    if (unit >= modUnitKind (kind).numUnits)
        return; // an identifier past the kind's units names no unit

    const auto index = static_cast<size_t> (unit);
    // Copies the spare last entry of the array over the unit's record.
    const auto resetFromSpare = [index] (auto& records) { records[index] = records.back(); };

    switch (kind)
    {
        case ModKind::lfo: resetFromSpare (lfoData); break;
        case ModKind::rnd: resetFromSpare (rndData); break;
        case ModKind::envf: resetFromSpare (envfData); break;
        case ModKind::xy: resetFromSpare (xyData); break;
        case ModKind::stepSeq: resetFromSpare (stepSeqData); break;
        case ModKind::shaper:
            // Shapers reset through their own method instead of the spare, then take back their
            // head; the check above keeps index below 4, inside shaperHeads.
            shaperData[index].resetToDefaults();
            shaperData[index].setPrmHead (shaperHeads[index]);
            break;
        // These units keep their settings when the rack resets them.
        case ModKind::twodLfo:
        case ModKind::macro:
        case ModKind::gateSeq:
        case ModKind::math: break;
    }
}
