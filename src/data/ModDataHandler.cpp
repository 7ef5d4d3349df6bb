#include "data/ModDataHandler.h"

#include "data/QoRackOrderParser.h"

using namespace QoPropertyValue;

namespace
{
constexpr int unitDigitPos = 3;
constexpr int controlLetterPos = 5;

juce::juce_wchar controlLetter (const juce::String& id) noexcept
{
    return QoPropertyId::charAt (id, controlLetterPos);
}

// The record that the ID's unit digit names, or nullptr past the array's end.
template <typename Record, size_t N>
Record* unitRecord (std::array<Record, N>& records, const juce::String& id) noexcept
{
    const auto unit = static_cast<size_t> (QoPropertyId::digitAt (id, unitDigitPos));
    return unit < N ? &records[unit] : nullptr;
}

// Item k of a list whose first letter holds items 0-9 and whose second letter holds
// items 10 and up; nullptr past the list's end.
template <typename T, size_t N>
QoRelaxedAtomic<T>* listItem (std::array<QoRelaxedAtomic<T>, N>& list, const juce::String& id, bool secondLetter) noexcept
{
    const auto index = static_cast<size_t> (QoPropertyId::lastDigit (id) + (secondLetter ? 10 : 0));
    return index < N ? &list[index] : nullptr;
}

template <typename Record>
bool storeUnitSwitch (Record& unit, juce::juce_wchar letter, float v) noexcept
{
    switch (letter)
    {
        case '0': unit.ctrlSeqTrack = toLane (v); return true;
        case 'a': unit.power = isOn (v); return true;
        default: return false;
    }
}

// The tempo controls shared by the LFO, random, shaper, sequencer and 2D LFO units.
template <typename Record>
bool storeTempoControl (Record& unit, juce::juce_wchar letter, const juce::String& id, float v) noexcept
{
    switch (letter)
    {
        case 'h': unit.sync = isOn (v); return true;
        case 'i': unit.divType = toInt (v); return true;
        case 'j': unit.syncRate.handleParamVals (id, v); return true;
        case 'k': unit.freeRate.handleParamVals (id, v); return true;
        default: return false;
    }
}

// A step index 0-15; anything else leaves the field as it was.
bool storeStep (QoRelaxedAtomic<int32_t>& field, float v) noexcept
{
    const auto step = toInt (v);
    if (step < 0 || step >= StepSeqData::numSteps)
        return false;
    field = step;
    return true;
}
} // namespace

ModDataHandler::ModDataHandler (juce::UndoManager& um) : QoDataModelBase (um)
{
    for (size_t i = 0; i < shaperData.size(); ++i)
        shaperData[i].setPrmHead (shaperHeads[juce::jmin (i, shaperHeads.size() - 1)]);

    // XY pads, 2D LFOs and math units are always bipolar; the others follow their switch.
    for (ModId id = 0; id < ModIds::numSources; ++id)
    {
        const bool alwaysBipolar = (id >= ModIds::firstXy && id < ModIds::firstStepSeq)
                                   || (id >= ModIds::firstTwodLfo && id < ModIds::firstMacro)
                                   || id >= ModIds::firstMath;
        unitBiStates[static_cast<size_t> (id)] = alwaysBipolar;
    }
}

ModDataHandler::~ModDataHandler()
{
    modTreeRef.getValueTree().removeListener (this);
}

void ModDataHandler::setValueTreeToCashedVt (juce::ValueTree tree)
{
    modTreeRef.getValueTree().removeListener (this);
    modTreeRef.referTo (tree, "modmain", nullptr, 0.0f);
    modTreeRef.getValueTree().addListener (this);
}

void ModDataHandler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    using KindHandler = void (ModDataHandler::*) (const juce::String&, float);
    static constexpr std::array<KindHandler, 10> kindHandlers {
        &ModDataHandler::handleLfoParams,    &ModDataHandler::handleRndParams,
        &ModDataHandler::handleEnvfParams,   &ModDataHandler::handleXyParams,
        &ModDataHandler::handleStepSeqParams, &ModDataHandler::handleShaperParams,
        &ModDataHandler::handleTwodLfoParams, &ModDataHandler::handleMacroParams,
        &ModDataHandler::handleGateSeqParams, &ModDataHandler::handleMathParams
    };

    const auto& id = property.toString();
    const auto kind = QoPropertyId::charAt (id, 2);
    stateChanged.store (true, std::memory_order_release);

    if (kind == 'Z')
        handleGlobalParams (id, read (tree, property));
    else if (kind >= 'A' && kind <= 'J')
        (this->*kindHandlers[static_cast<size_t> (kind - 'A')]) (id, read (tree, property));
}

void ModDataHandler::raisePolarityChanged() noexcept
{
    polarityChanged.store (true, std::memory_order_release);
    biStatesChanged.store (true, std::memory_order_release);
}

void ModDataHandler::handleLfoParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (lfoData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    switch (letter)
    {
        case 'c': unit->bipolar = isOn (v); raisePolarityChanged(); break;
        case 'd': unit->invert = isOn (v); break;
        case 'e': unit->squared = isOn (v); break;
        case 'f': unit->saturate = isOn (v); break;
        case 'g': unit->waveform = toInt (v); break;
        case 'l': unit->phase.handleParamVals (id, v); break;
        case 'm': unit->offset.handleParamVals (id, v); break;
        case 'n': unit->smooth.handleParamVals (id, v); break;
        case 'o': unit->level.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleRndParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (rndData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    switch (letter)
    {
        case 'c': unit->bipolar = isOn (v); raisePolarityChanged(); break;
        case 'd': unit->linear = isOn (v); break;
        case 'l': unit->smooth.handleParamVals (id, v); break;
        case 'm': unit->output.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleEnvfParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (envfData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v))
        return;

    switch (letter)
    {
        case 'c': unit->sidechain = isOn (v); break;
        case 'd': unit->inGain.handleParamVals (id, v); break;
        case 'e': unit->rise.handleParamVals (id, v); break;
        case 'f': unit->fall.handleParamVals (id, v); break;
        case 'g': unit->delay.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleXyParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (xyData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v))
        return;

    switch (letter)
    {
        case 'c': unit->x.handleParamVals (id, v); break;
        case 'd': unit->y.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleStepSeqParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (stepSeqData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    const auto storeItem = [&] (auto& list, bool secondLetter, auto value)
    {
        if (auto* item = listItem (list, id, secondLetter))
            *item = value;
    };

    switch (letter)
    {
        case 'c': unit->bipolar = isOn (v); raisePolarityChanged(); break;
        case 'f': unit->gate.handleParamVals (id, v); break;
        case 'g': unit->output.handleParamVals (id, v); break;
        case 'n': unit->shuffle.handleParamVals (id, v); break;
        case 'o': unit->jitter.handleParamVals (id, v); break;
        case 'p': unit->smooth.handleParamVals (id, v); break;
        // The played range never inverts: the later write moves the other end.
        case 'd':
            if (storeStep (unit->rangeStart, v) && unit->rangeEnd.load() < unit->rangeStart.load())
                unit->rangeEnd = unit->rangeStart.load();
            break;
        case 'e':
            if (storeStep (unit->rangeEnd, v) && unit->rangeEnd.load() < unit->rangeStart.load())
                unit->rangeStart = unit->rangeEnd.load();
            break;
        case 'l': case 'm': storeItem (unit->stepValues, letter == 'm', finite (v)); break;
        case 'q': case 'r': storeItem (unit->stepConnect, letter == 'r', isOn (v)); break;
        case 's': case 't': storeItem (unit->stepShapes, letter == 't', juce::jlimit (0, 6, toInt (v))); break;
        default: break;
    }
}

void ModDataHandler::handleShaperParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (shaperData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    switch (letter)
    {
        case 'c': unit->bipolar = isOn (v); raisePolarityChanged(); break;
        case 'f': unit->smooth.handleParamVals (id, v); break;
        case 'g': unit->output.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleTwodLfoParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (twodLfoData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    switch (letter)
    {
        case 's': unit->figure = toInt (v); break;
        case 'l': unit->shape.handleParamVals (id, v); break;
        case 'm': unit->size.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleMacroParams (const juce::String& id, float v)
{
    auto* macro = unitRecord (macroData, id);
    if (macro == nullptr)
        return;

    switch (controlLetter (id))
    {
        case '0': macro->ctrlSeqTrack = toLane (v); break;
        case 'c': macro->macroOn = isOn (v); break;
        case 'd': macro->bipolar = isOn (v); raisePolarityChanged(); break;
        case 'e': macro->knobValue.handleParamVals (id, v); break;
        case 'f': macro->buttonValue.handleParamVals (id, v); break;
        case 'h':
            macro->mode = toInt (v);
            biStatesChanged.store (true, std::memory_order_release);
            break;
        case 'y':
            macro->macroCount = juce::jlimit (0, 3, toInt (v));
            unitListChanged.store (true, std::memory_order_release);
            break;
        default: break;
    }
}

void ModDataHandler::handleGateSeqParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (gateSeqData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v) || storeTempoControl (*unit, letter, id, v))
        return;

    switch (letter)
    {
        case 'c': unit->stepCount = juce::jlimit (1, GateSeqData::numCells, toInt (v)); break;
        case 'd': unit->direction = toInt (v); break;
        case 'e': unit->reverse = isOn (v); break;
        case 'n': unit->shuffle.handleParamVals (id, v); break;
        case 'l': case 'm':
            if (auto* cell = listItem (unit->cellLevels, id, letter == 'm'))
                *cell = finite (v);
            break;
        default: break;
    }
}

void ModDataHandler::handleMathParams (const juce::String& id, float v)
{
    auto* unit = unitRecord (mathData, id);
    const auto letter = controlLetter (id);
    if (unit == nullptr || storeUnitSwitch (*unit, letter, v))
        return;

    switch (letter)
    {
        case 'c': unit->source1 = toModSource (v); break;
        case 'd': unit->source2 = toModSource (v); break;
        case 'e': unit->source3 = toModSource (v); break;
        case 'f': unit->op1 = toInt (v); break;
        case 'g': unit->op2 = toInt (v); break;
        case 'i': unit->srcLevel1 = finite (v); break;
        case 'j': unit->srcLevel2 = finite (v); break;
        case 'k': unit->srcLevel3 = finite (v); break;
        case 'l': unit->level.handleParamVals (id, v); break;
        case 'h': unit->smooth.handleParamVals (id, v); break;
        default: break;
    }
}

void ModDataHandler::handleGlobalParams (const juce::String& id, float v)
{
    switch (controlLetter (id))
    {
        case 'a': modRackPower = isOn (v); break;
        case 'b':
            rackString = modTreeRef.getValueTree().getProperty (juce::Identifier (id), juce::String()).toString();
            updateRackOrder();
            break;
        default: break;
    }
}

void ModDataHandler::updateRackOrder()
{
    constexpr int prefixLength = 4; // "MOD:"
    rackOrder.publish (QoRackOrderParser::parse<ModIds::numSources> (rackString, prefixLength));
    chainChanged.store (true, std::memory_order_release);
    unitListChanged.store (true, std::memory_order_release);
}

bool ModDataHandler::takeChangedRackOrder (ModRackOrder& order) noexcept
{
    return rackOrder.tryTakeChanged (chainChanged, order);
}

void ModDataHandler::refreshUnitBiStates() noexcept
{
    const auto copyPolarity = [this] (ModId first, const auto& records, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            unitBiStates[static_cast<size_t> (first) + i] = records[i].bipolar.load();
    };

    copyPolarity (ModIds::firstLfo, lfoData, 8);
    copyPolarity (ModIds::firstRnd, rndData, 4);
    copyPolarity (ModIds::firstStepSeq, stepSeqData, 4);
    copyPolarity (ModIds::firstShaper, shaperData, 4);
    copyPolarity (ModIds::firstMacro, macroData, 8);
}

void ModDataHandler::loadStatesFromVt (juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        valueTreePropertyChanged (tree, tree.getPropertyName (i));

    for (auto child : tree)
        loadStatesFromVt (child);
}

void ModDataHandler::loadShapePointStatesFromVt (juce::ValueTree tree)
{
    static const juce::Identifier editorTreeType ("editorvt");

    for (size_t k = 0; k < shaperHeads.size(); ++k)
    {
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
    const auto resetFromSpare = [id] (auto& records, ModId first)
    {
        records[static_cast<size_t> (id - first)] = records.back();
    };

    if (id < 0)
        return;
    if (id < ModIds::firstRnd)
        resetFromSpare (lfoData, ModIds::firstLfo);
    else if (id < ModIds::firstEnvf)
        resetFromSpare (rndData, ModIds::firstRnd);
    else if (id < ModIds::firstXy)
        resetFromSpare (envfData, ModIds::firstEnvf);
    else if (id < ModIds::firstXy + 4)
        resetFromSpare (xyData, ModIds::firstXy);
    else if (id >= ModIds::firstStepSeq && id < ModIds::firstShaper)
        resetFromSpare (stepSeqData, ModIds::firstStepSeq);
    else if (id >= ModIds::firstShaper && id < ModIds::firstTwodLfo)
    {
        const auto k = static_cast<size_t> (id - ModIds::firstShaper);
        shaperData[k].resetToDefaults();
        shaperData[k].setPrmHead (shaperHeads[k]);
    }
}
