/*
 * Holds the main filter's control values and keeps them in step with a property tree. The
 * constructor resets every field to its row default from FilterControls and fills a flat table
 * that maps group, letter and digit to a row. setValueTreeToCashedVt attaches this object as the
 * tree's listener, and each property change goes through setParamVal. That method parses the ID,
 * finds the row and stores the value by the row's rule. The crossover band flags and the 3BP range
 * ends get extra handling beyond a plain store.
 */
#include "data/FilterEngineData.h"

#include "data/FilterControls.h"
#include "data/QoFieldStore.h"

FilterEngineData::FilterEngineData (juce::UndoManager& um) : QoDataModelBase (um)
{
    // The lookup table is sized by this class's numGroups while the loop walks
    // FilterControls::groups, so the two counts must agree.
    static_assert (numGroups == FilterControls::numGroups);

    for (int group = 0; group < numGroups; ++group)
    {
        for (const auto& row : FilterControls::groups[(size_t) group])
        {
            // std::visit chooses the QoFieldStore::reset overload that matches the field's type:
            // parameter, bool, int or float.
            std::visit ([&row] (auto* field) { QoFieldStore::reset (*field, row.defaultValue); }, row.field.get (*this));

            // Each group and letter owns numDigits consecutive slots. An anyDigit row fills all of
            // them, while a row with a fixed digit fills only its own; the crossover's three 'r'
            // rows, for example, take digits 0, 1 and 2 of one block. If two rows match the same
            // slot, the later row wins.
            const auto slot = (size_t) ((group * numLetters + (row.letter - 'a')) * numDigits);
            for (int digit = 0; digit < numDigits; ++digit)
                if (row.digit == FilterControls::anyDigit || row.digit == digit)
                    controls[slot + (size_t) digit] = &row;
        }
    }
}

FilterEngineData::~FilterEngineData()
{
    // Detaches from the tree so that it cannot call back into a destroyed object.
    cachedVt.getValueTree().removeListener (this);
}

void FilterEngineData::setValueTreeToCashedVt (juce::ValueTree tree)
{
    // Detaches from the old tree before re-pointing, so the old tree stops notifying this object
    // and a repeated call does not register the listener twice.
    cachedVt.getValueTree().removeListener (this);
    cachedVt.referTo (tree, "filtermain", nullptr, 0.0f);
    cachedVt.getValueTree().addListener (this);
}

void FilterEngineData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Every property on the tree arrives here, including IDs that setParamVal then rejects.
    setParamVal (property.toString(), QoPropertyValue::read (tree, property));
}

void FilterEngineData::setParamVal (const juce::String& id, float value)
{
    const auto parts = QoPropertyId::parseFilterId (id);
    // This flag is raised for every ID, including those that the checks below go on to reject.
    stateChanged.store (true, std::memory_order_release);

    if (parts.unit >= numGroups || parts.letter < 'a' || parts.letter > 'z')
        return;

    const auto* row = controls[(size_t) ((parts.unit * numLetters + int (parts.letter - 'a')) * numDigits + parts.digit)];
    if (row == nullptr)
        return;

    value = QoPropertyValue::finite (value);
    switch (row->rule)
    {
        case FilterControls::Rule::plain:
            // The digit is passed on, so a parameter row that takes anyDigit can use it as its
            // field.
            std::visit ([&] (auto* field) { QoFieldStore::store (*field, parts.digit, value); }, row->field.get (*this));
            return;
        case FilterControls::Rule::bandFlag:
            // The band comes from the letter: 'r' is 0, 's' is 1 and 't' is 2, which matches the
            // crossover rows.
            storeBandFlag (int (parts.letter - 'r'), parts.digit, value);
            return;
        case FilterControls::Rule::rangeLow:
            // Writing the low end above the high end drags the high end up with it: low 0.9
            // against high 0.8 leaves both at 0.9.
            bp3RangeLow = value;
            if (value > bp3RangeHigh.load())
                bp3RangeHigh = value;
            bp3RangeChanged.store (true, std::memory_order_release);
            return;
        case FilterControls::Rule::rangeHigh:
            bp3RangeHigh = value;
            if (value < bp3RangeLow.load())
                bp3RangeLow = value;
            bp3RangeChanged.store (true, std::memory_order_release);
            return;
    }
}

// A band's flags are set by any value above 0, unlike the switches elsewhere.
void FilterEngineData::storeBandFlag (int band, int digit, float value)
{
    auto& flags = xoverBand[static_cast<size_t> (band)];
    auto& flag = digit == 0 ? flags.mute : (digit == 1 ? flags.solo : flags.thirdFlag);
    // Any value above 0 sets the flag, but only a value above 0.5 on mute or solo triggers
    // exclusion. So 0.3 on a solo sets it without clearing the other flags.
    flag = value > 0.0f;
    if (digit < 2 && value > 0.5f)
        applyBandExclusion (band, digit);
}

// Muting a band cancels its solo; soloing a band cancels its mute and every other
// band's solo. The tree is rewritten too, so the editor's switches follow; those
// writes come back through the listener and store the same values again.
void FilterEngineData::applyBandExclusion (int band, int digit)
{
    // These are the group 4 IDs for mute (digit 0) and solo (digit 1) of bands r, s and t, indexed
    // by band.
    static const std::array<juce::Identifier, 3> muteIds { "A4_r0", "A4_s0", "A4_t0" };
    static const std::array<juce::Identifier, 3> soloIds { "A4_r1", "A4_s1", "A4_t1" };

    auto tree = cachedVt.getValueTree();
    const auto clear = [&tree] (QoRelaxedAtomic<bool>& flag, const juce::Identifier& property)
    {
        flag = false;
        // With no attached tree, only the stored field is cleared.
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
