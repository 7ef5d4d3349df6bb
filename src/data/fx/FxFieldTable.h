#pragma once

#include "data/MyParam.h"
#include "data/QoPropertyId.h"
#include "data/QoPropertyValue.h"
#include "data/QoRelaxedAtomic.h"

#include <JuceHeader.h>

#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

// Field types of the effect records. A field's type is its storage rule: a switch is
// on above 0.5, an integer is the value truncated toward zero, a lane is an integer
// that names a control-sequencer lane (1 to 16, anything else none), a number is
// stored unchanged, a modulatable parameter takes the field its ID's last digit selects.
using FxSwitch = QoRelaxedAtomic<bool>;
using FxInteger = QoRelaxedAtomic<int32_t>;
using FxNumber = QoRelaxedAtomic<float>;
using FxParam = MyParam<float>;

struct FxLane : QoRelaxedAtomic<int32_t>
{
    using QoRelaxedAtomic<int32_t>::QoRelaxedAtomic;
    using QoRelaxedAtomic<int32_t>::operator=;
};

// The letters of one effect record: which control letter of a property ID fills
// which field. Every effect record is filled through its table and nothing else.
template <typename Record>
class FxFieldTable
{
public:
    using Target = std::variant<FxSwitch Record::*, FxInteger Record::*, FxLane Record::*, FxNumber Record::*, FxParam Record::*>;

    struct Field
    {
        juce::juce_wchar letter;
        Target target;
    };

    FxFieldTable (std::initializer_list<Field> ownFields) : fields (ownFields) {}

    // A record that extends another takes the other's letters, then its own.
    template <typename Base>
    FxFieldTable (const FxFieldTable<Base>& inherited, std::initializer_list<Field> ownFields)
    {
        static_assert (std::is_base_of_v<Base, Record>);

        for (const auto& field : inherited.getFields())
            fields.push_back ({ field.letter, std::visit ([] (auto baseMember) -> Target { return baseMember; }, field.target) });

        fields.insert (fields.end(), ownFields);
    }

    [[nodiscard]] const std::vector<Field>& getFields() const noexcept { return fields; }

    // Stores one property into the record. The letter is the character after the
    // five-character head ("F_B1_p0" has "p", "F_B1_0" has "0"); an ID without one,
    // or a letter the record does not list, changes nothing. Allocation free.
    void apply (Record& record, const juce::String& id, float value) const noexcept
    {
        const auto letter = QoPropertyId::charAt (id, 5);

        for (const auto& field : fields)
        {
            if (field.letter == letter)
            {
                std::visit ([&] (auto member) { store (record.*member, id, value); }, field.target);
                return;
            }
        }
    }

private:
    static void store (FxSwitch& target, const juce::String&, float value) noexcept { target = QoPropertyValue::isOn (value); }
    static void store (FxInteger& target, const juce::String&, float value) noexcept { target = QoPropertyValue::toInt (value); }
    static void store (FxLane& target, const juce::String&, float value) noexcept { target = QoPropertyValue::toLane (value); }
    static void store (FxNumber& target, const juce::String&, float value) noexcept { target = QoPropertyValue::finite (value); }
    static void store (FxParam& target, const juce::String& id, float value) noexcept { target.handleParamVals (id, value); }

    std::vector<Field> fields;
};
