#include "data/FilterEngineData.h"

namespace
{
template <typename... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded (Handlers...) -> Overloaded<Handlers...>;

constexpr std::array<float, 5> resonatorNotes { 36.0f, 24.0f, 24.0f, 24.0f, 24.0f };
constexpr std::array<float, 5> resonatorPans { 0.5f, 0.25f, 0.75f, 0.0f, 1.0f };
} // namespace

FilterEngineData::FilterEngineData (juce::UndoManager& um) : QoDataModelBase (um)
{
    for (size_t v = 0; v < formantVowel.size(); ++v)
        formantVowel[v].vowel.value = static_cast<float> (v);

    for (size_t u = 0; u < resonatorUnit.size(); ++u)
    {
        resonatorUnit[u].note.value = resonatorNotes[u];
        resonatorUnit[u].pan.value = resonatorPans[u];
    }

    bindControls();
}

FilterEngineData::~FilterEngineData()
{
    cachedVt.getValueTree().removeListener (this);
}

void FilterEngineData::bind (int group, char letter, Control control) noexcept
{
    controls[static_cast<size_t> (group * numLetters + (letter - 'a'))] = control;
}

void FilterEngineData::bindControls()
{
    bind (0, 'a', &filterOn);
    bind (0, 'c', &filterPan);
    bind (0, 'd', &filterLevel);
    bind (0, 'e', &filterType);
    bind (0, 'f', &filterMix);
    bind (0, 'h', &masterIn);
    bind (0, 'i', &masterOut);

    bind (1, 'a', &svfCutoff);
    bind (1, 'b', &svfReso);
    bind (1, 'c', &svfMorph);
    bind (1, 'd', &svfDrive);
    bind (1, 'e', &svfOffset);
    bind (1, 'f', &svfSmooth);
    bind (1, 'g', &svfDrivePos);
    bind (1, 'h', &svfOffsetRange);

    bind (2, 'a', &bp3Mode);
    bind (2, 'b', &bp3Freq1);
    bind (2, 'c', &bp3Freq2);
    bind (2, 'd', &bp3Freq3);
    bind (2, 'e', &bp3Reso);
    bind (2, 'f', &bp3Drive);
    bind (2, 'g', &bp3Spread);
    bind (2, 'h', &bp3LfoSync);
    bind (2, 'i', &bp3LfoClockType);
    bind (2, 'j', &bp3LfoSyncRate);
    bind (2, 'k', &bp3LfoFreeRate);
    bind (2, 'm', &bp3Smooth);
    bind (2, 'n', &bp3DrivePos);
    bind (2, 'p', &bp3LfoAmount);
    bind (2, 'r', &bp3LfoShape);
    bind (2, 's', &bp3EnvAttack);
    bind (2, 't', &bp3EnvRelease);
    bind (2, 'u', &bp3EnvInGain);
    bind (2, 'v', &bp3EnvAmount);
    bind (2, 'w', Selector::rangeLow);
    bind (2, 'x', Selector::rangeHigh);
    bind (2, 'y', &bp3LfoBipolar);

    // Two filters of seven controls each: a-g and h-n.
    for (int f = 0; f < 2; ++f)
    {
        auto& filter = dualFilter[static_cast<size_t> (f)];
        const char first = static_cast<char> ('a' + 7 * f);
        bind (3, first, &filter.on);
        bind (3, first + 1, &filter.kind);
        bind (3, first + 2, &filter.mode);
        bind (3, first + 3, &filter.param1);
        bind (3, first + 4, &filter.param2);
        bind (3, first + 5, &filter.param3);
        bind (3, first + 6, &filter.param4);
    }
    bind (3, 'o', &dualShared1);
    bind (3, 'p', &dualShared2);
    bind (3, 'q', &dualRouting);
    bind (3, 'r', &dualShared3);

    // Three bands of five records each: drive, pan, level, haas, mix on a-e, f-j, k-o.
    for (int b = 0; b < 3; ++b)
    {
        auto& band = xoverBand[static_cast<size_t> (b)];
        const char first = static_cast<char> ('a' + 5 * b);
        bind (4, first, &band.drive);
        bind (4, first + 1, &band.pan);
        bind (4, first + 2, &band.level);
        bind (4, first + 3, &band.haas);
        bind (4, first + 4, &band.mix);
        bind (4, static_cast<char> ('r' + b), Selector::bandFlags);
    }
    bind (4, 'p', &xoverSplit1);
    bind (4, 'q', &xoverSplit2);

    for (int v = 0; v < 4; ++v)
    {
        auto& vowel = formantVowel[static_cast<size_t> (v)];
        bind (5, static_cast<char> ('a' + v), &vowel.vowel);
        bind (5, static_cast<char> ('e' + v), &vowel.morphPos);
        bind (5, static_cast<char> ('q' + v), Selector::morphVowels);
    }
    bind (5, 'i', &formantX);
    bind (5, 'j', &formantY);
    bind (5, 'k', &formantRotFreeRate);
    bind (5, 'l', &formantRotSyncRate);
    bind (5, 'm', &formantRotWidth);
    bind (5, 'n', &formantReso);
    bind (5, 'o', &formantSmooth);
    bind (5, 'p', Selector::vowelMorphOn);
    bind (5, 'u', Selector::vowelVoice);
    bind (5, 'v', Selector::formantRotation);
    bind (5, 'w', &formantRotSync);
    bind (5, 'x', &formantRotClockType);
    bind (5, 'y', &formantGain);

    // Five units of four records each: note, fine, pan, gain on b-e, f-i, j-m, n-q, r-u.
    bind (6, 'a', Selector::resonatorOn);
    for (int u = 0; u < 5; ++u)
    {
        auto& unit = resonatorUnit[static_cast<size_t> (u)];
        const char first = static_cast<char> ('b' + 4 * u);
        bind (6, first, &unit.note);
        bind (6, first + 1, &unit.fine);
        bind (6, first + 2, &unit.pan);
        bind (6, first + 3, &unit.gain);
    }
    bind (6, 'v', Selector::resonatorFilter);
    bind (6, 'w', &resonatorFilterFreq);
    bind (6, 'x', &resonatorDecay);
    bind (6, 'y', &resonatorDamp);
    bind (6, 'z', &resonatorGain);
}

void FilterEngineData::setValueTreeToCashedVt (juce::ValueTree tree)
{
    cachedVt.getValueTree().removeListener (this);
    cachedVt.referTo (tree, "filtermain", nullptr, 0.0f);
    cachedVt.getValueTree().addListener (this);
}

void FilterEngineData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    setParamVal (property.toString(), QoPropertyValue::read (tree, property));
}

void FilterEngineData::setParamVal (const juce::String& id, float value)
{
    const int group = QoPropertyId::digitAt (id, 1);
    stateChanged.store (true, std::memory_order_release);

    if (group >= numGroups)
        return;

    const auto letter = QoPropertyId::charAt (id, 3);
    if (letter < 'a' || letter > 'z')
        return;

    value = QoPropertyValue::finite (value);
    const auto& control = controls[static_cast<size_t> (group * numLetters + int (letter - 'a'))];

    std::visit (Overloaded {
                    [] (std::monostate) {},
                    [&] (MyParam<float>* param) { param->handleParamVals (id, value); },
                    [&] (QoRelaxedAtomic<bool>* flag) { *flag = QoPropertyValue::isOn (value); },
                    [&] (QoRelaxedAtomic<int32_t>* integer) { *integer = QoPropertyValue::toInt (value); },
                    [&] (QoRelaxedAtomic<float>* number) { *number = value; },
                    [&] (Selector selector) { storeSelected (selector, letter, QoPropertyId::lastDigit (id), value); } },
                control);
}

void FilterEngineData::storeSelected (Selector selector, juce::juce_wchar letter, int digit, float value)
{
    const auto inRange = [digit] (int count) { return digit < count; };

    switch (selector)
    {
        case Selector::bandFlags:
        {
            if (! inRange (3))
                return;
            const int band = int (letter - 'r');
            auto& flags = xoverBand[static_cast<size_t> (band)];
            auto& flag = digit == 0 ? flags.mute : (digit == 1 ? flags.solo : flags.thirdFlag);
            flag = value > 0.0f;
            if (digit < 2 && value > 0.5f)
                applyBandExclusion (band, digit);
            return;
        }
        case Selector::vowelMorphOn:
            if (inRange (4))
                formantVowel[static_cast<size_t> (digit)].morphOn = QoPropertyValue::isOn (value);
            return;
        case Selector::vowelVoice:
            if (inRange (4))
                formantVowel[static_cast<size_t> (digit)].voice = QoPropertyValue::toInt (value);
            return;
        case Selector::morphVowels:
            if (inRange (3))
                formantVowel[static_cast<size_t> (letter - 'q')].morphVowels[static_cast<size_t> (digit)] = QoPropertyValue::toInt (value);
            return;
        case Selector::formantRotation:
            if (digit == 0)
                formantRotOn = QoPropertyValue::isOn (value);
            else if (digit == 1)
                formantRotDir = QoPropertyValue::toInt (value);
            else if (digit == 2)
                formantRotAux = value;
            return;
        case Selector::resonatorOn:
            if (inRange (5))
                resonatorUnit[static_cast<size_t> (digit)].on = QoPropertyValue::isOn (value);
            return;
        case Selector::resonatorFilter:
            if (digit == 0)
                resonatorFilterOn = QoPropertyValue::isOn (value);
            else if (digit == 1)
                resonatorFilterType = QoPropertyValue::toInt (value);
            return;
        case Selector::rangeLow:
            bp3RangeLow = value;
            if (value > bp3RangeHigh.load())
                bp3RangeHigh = value;
            bp3RangeChanged.store (true, std::memory_order_release);
            return;
        case Selector::rangeHigh:
            bp3RangeHigh = value;
            if (value < bp3RangeLow.load())
                bp3RangeLow = value;
            bp3RangeChanged.store (true, std::memory_order_release);
            return;
    }
}

// Muting a band cancels its solo; soloing a band cancels its mute and every other
// band's solo. The tree is rewritten too, so the editor's switches follow; those
// writes come back through the listener and store the same values again.
void FilterEngineData::applyBandExclusion (int band, int digit)
{
    static const std::array<juce::Identifier, 3> muteIds { "A4_r0", "A4_s0", "A4_t0" };
    static const std::array<juce::Identifier, 3> soloIds { "A4_r1", "A4_s1", "A4_t1" };

    auto tree = cachedVt.getValueTree();
    const auto clear = [&tree] (QoRelaxedAtomic<bool>& flag, const juce::Identifier& property)
    {
        flag = false;
        if (tree.isValid())
            tree.setProperty (property, 0, nullptr);
    };

    const auto b = static_cast<size_t> (band);
    if (digit == 0)
    {
        clear (xoverBand[b].solo, soloIds[b]);
        return;
    }

    clear (xoverBand[b].mute, muteIds[b]);
    for (size_t other = 0; other < xoverBand.size(); ++other)
        if (other != b)
            clear (xoverBand[other].solo, soloIds[other]);
}
