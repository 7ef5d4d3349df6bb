/*
 * Routes each property change of the effect-rack tree by its ID. The character at position 2 picks
 * the global rack settings ('Z'), the main-filter unit's lane ('_') or an effect category. For an
 * effect, its letter and kind digit map to an FxId, and the FxId picks a writer that fills that
 * unit's record. The rack-order text is parsed into a list that always holds the main filter. That
 * list is published to the audio thread and announced by raising chainChanged, which
 * takeChangedRackOrder clears.
 */
#include "data/FxDataHandler.h"

#include "data/QoPropertyId.h"
#include "data/QoPropertyValue.h"
#include "data/QoRackOrderParser.h"

#include <array>
#include <type_traits>

namespace
{
    // Read when the tree is bound and whenever this property changes; its 'b' at position 5 routes
    // it to the rack order in handleGlobalParams.
    const juce::Identifier rackOrderId { "F_Z0_b0" };
    const juce::String mainFilterLaneId { "A0_0" };

    // Effect heads are "F_" + category letter + kind digit + "_"; the kinds of a
    // category take consecutive FxIds.
    struct EffectCategory
    {
        juce::juce_wchar letter;
        FxId firstUnit;
        int numKinds;
    };

    // These rows must stay in step with recordWriters. Each category's firstUnit is the slot of
    // its first writer, and its kinds fill the next numKinds slots, so the nine rows cover FxIds 1
    // to 40 without a gap (1+6=7, 7+8=15, and so on to 38+3=41).
    constexpr std::array<EffectCategory, 9> effectCategories { {
        { 'B', 1, 6 },  // delays
        { 'C', 7, 8 },  // modulation effects
        { 'D', 15, 5 }, // filters and equalisers
        { 'E', 20, 5 }, // distortion
        { 'F', 25, 2 }, // pitch
        { 'G', 27, 4 }, // dynamics
        { 'H', 31, 3 }, // reverbs
        { 'I', 34, 4 }, // utilities and scope
        { 'J', 38, 3 }, // time effects
    } };

    // Example: category 'C' with kind 2 gives 7 + 2 = 9, the vibrato record. Kind 8 for 'C', or an
    // unknown letter, gives FxIds::none, which isValid rejects.
    FxId effectUnitOf (juce::juce_wchar category, int kind) noexcept
    {
        for (const auto& c : effectCategories)
            if (c.letter == category)
                return (kind >= 0 && kind < c.numKinds) ? c.firstUnit + kind : FxIds::none;

        return FxIds::none;
    }

    using RecordWriter = void (*) (FxDataHandler&, const juce::String&, float);

    // Instantiated once per record member, so each writer is a plain function pointer; the
    // member's type supplies a static fields() table whose apply takes the record, the ID and the
    // value.
    template <auto record>
    void writeRecord (FxDataHandler& handler, const juce::String& id, float value) noexcept
    {
        auto& target = handler.*record;
        std::decay_t<decltype (target)>::fields().apply (target, id, value);
    }

    // The record each effect unit's properties fill, by FxId; the main filter has none here.
    const std::array<RecordWriter, FxIds::numUnits> recordWriters {
        nullptr,
        &writeRecord<&FxDataHandler::smpDlData>,
        &writeRecord<&FxDataHandler::grnDlData>,
        &writeRecord<&FxDataHandler::resoDlData>,
        &writeRecord<&FxDataHandler::modDlData>,
        &writeRecord<&FxDataHandler::mTapDlData>,
        &writeRecord<&FxDataHandler::filterDlData>,
        &writeRecord<&FxDataHandler::chorusData>,
        &writeRecord<&FxDataHandler::triChorusData>,
        &writeRecord<&FxDataHandler::vibratoData>,
        &writeRecord<&FxDataHandler::flangerData>,
        &writeRecord<&FxDataHandler::bbpFlangerData>,
        &writeRecord<&FxDataHandler::phaserData>,
        &writeRecord<&FxDataHandler::duCombData>,
        &writeRecord<&FxDataHandler::trePanData>,
        &writeRecord<&FxDataHandler::biquadData>,
        &writeRecord<&FxDataHandler::ladderData>,
        &writeRecord<&FxDataHandler::threeBandEqData>,
        &writeRecord<&FxDataHandler::formantData>,
        &writeRecord<&FxDataHandler::tiltEqData>,
        &writeRecord<&FxDataHandler::lofiData>,
        &writeRecord<&FxDataHandler::clipData>,
        &writeRecord<&FxDataHandler::odDistData>,
        &writeRecord<&FxDataHandler::wavefolderData>,
        &writeRecord<&FxDataHandler::pulseModData>,
        &writeRecord<&FxDataHandler::pShifterData>,
        &writeRecord<&FxDataHandler::freqShifterData>,
        &writeRecord<&FxDataHandler::compData>,
        &writeRecord<&FxDataHandler::gateData>,
        &writeRecord<&FxDataHandler::envShaperData>,
        &writeRecord<&FxDataHandler::limiterData>,
        &writeRecord<&FxDataHandler::reverbData>,
        &writeRecord<&FxDataHandler::modVerbData>,
        &writeRecord<&FxDataHandler::tremVerbData>,
        &writeRecord<&FxDataHandler::utilityData>,
        &writeRecord<&FxDataHandler::haasData>,
        &writeRecord<&FxDataHandler::bassMonoData>,
        &writeRecord<&FxDataHandler::scopeData>,
        &writeRecord<&FxDataHandler::tapeStopData>,
        &writeRecord<&FxDataHandler::reverseData>,
        &writeRecord<&FxDataHandler::rptData>,
    };
} // namespace

FxDataHandler::FxDataHandler (juce::UndoManager& um) : QoDataModelBase (um)
{
    // Reserves the compressor's and the gate's meter-level storage to meterLevelCapacity when the
    // handler is built.
    for (auto* levels : { &compData.meterLevels, &gateData.meterLevels })
        levels->reserve (meterLevelCapacity);
}

FxDataHandler::~FxDataHandler()
{
    fxTree.removeListener (this);
}

void FxDataHandler::setValueTreeToCashedVt (juce::ValueTree vt)
{
    // Detaching from the previous tree first stops it from dispatching into this handler after the
    // rebind.
    fxTree.removeListener (this);
    fxTree = vt;
    fxTree.addListener (this);

    // The audio thread never reads the tree, so the order it will ask for is taken now.
    publishRackOrder (fxTree.getProperty (rackOrderId).toString());
}

void FxDataHandler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Position 2 is the category and position 3 the kind digit, so an ID starting "F_C2" reaches
    // effect unit 9.
    const auto& id = property.toString();
    const auto category = QoPropertyId::charAt (id, 2);
    // Raised for every property, including those the dispatch below ignores.
    stateChanged.store (true);

    // This is a float; the rack-order text is read again as a string in handleGlobalParams.
    const auto value = QoPropertyValue::read (tree, property);

    if (category == 'Z')
        handleGlobalParams (property, value);
    else if (category == '_') // the main-filter unit's head "A0_": only "A0_0" is its lane
    {
        // Every other property under the "A0_" head is ignored here.
        if (id == mainFilterLaneId)
            mainFilterTrack = QoPropertyValue::toLane (value);
    }
    else
        applyEffectProperty (category, QoPropertyId::digitAt (id, 3), id, value);
}

void FxDataHandler::loadStatesFromVt (juce::ValueTree tree)
{
    // Each node's own properties go first, then its children depth first; every property takes the
    // same path as a live edit, so stateChanged is raised as well.
    for (int i = 0; i < tree.getNumProperties(); ++i)
        valueTreePropertyChanged (tree, tree.getPropertyName (i));

    for (auto child : tree)
        loadStatesFromVt (child);
}

void FxDataHandler::updateRackOrder() noexcept
{
    // Release ordering makes what this thread wrote before the flag visible to a reader that loads
    // the flag with acquire ordering.
    chainChanged.store (true, std::memory_order_release);
}

bool FxDataHandler::takeChangedRackOrder (FxRackOrder& order) noexcept
{
    return rackOrder.tryTakeChanged (chainChanged, order);
}

void FxDataHandler::handleGlobalParams (const juce::Identifier& property, float value)
{
    // Position 5 of "F_Z0_a0" is 'a' (rack power) and of "F_Z0_b0" is 'b' (rack order); any other
    // letter is ignored.
    switch (QoPropertyId::charAt (property.toString(), 5))
    {
        case 'a': rackOn = QoPropertyValue::isOn (value); break;
        case 'b': publishRackOrder (fxTree.getProperty (property).toString()); break;
        default: break;
    }
}

void FxDataHandler::applyEffectProperty (juce::juce_wchar category, int kind, const juce::String& id, float value)
{
    const auto unit = effectUnitOf (category, kind);

    // Slot 0 is null, and unknown categories or kinds map to FxIds::none, so both checks are
    // needed to skip them.
    if (FxIds::isValid (unit) && recordWriters[(size_t) unit] != nullptr)
        recordWriters[(size_t) unit](*this, id, value);
}

void FxDataHandler::publishRackOrder (const juce::String& text)
{
    constexpr int prefixLength = 3; // "FX:"
    const auto named = QoRackOrderParser::parse<FxIds::numUnits> (text, prefixLength);
    // The main filter is always in the rack: an order that lacks it (a hand-made or damaged
    // state) plays it first, as the rack view shows it.
    FxRackOrder order;
    // Example: a parsed list {5, 12} plays as {0, 5, 12}, while {3, 0} is kept as it is, with the
    // main filter second.
    if (! named.contains (FxIds::mainFilter))
        order.push_back (FxIds::mainFilter);
    for (const auto id : named)
        order.push_back (id);
    // The order is published before the flag is raised, so a rack chain that sees chainChanged
    // finds this order rather than an older one.
    rackOrder.publish (order);
    updateRackOrder();
}
