#pragma once

#include "data/QoFieldStore.h"
#include "data/QoPropertyId.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <vector>

// The letters of one record: which control letter of a property ID fills which field.
// A field's type is its storage rule (QoFieldStore). A row may instead, or also, run a
// hook for a rule that its type does not carry (a clamp, a list item, a range whose
// ends keep their order), and may name flags that the caller raises after storing.
// Records of effect and modulation units are filled through their tables and nothing else.
template <typename Record>
class QoFieldTable
{
public:
    using Target = std::variant<std::monostate,
                                QoRelaxedAtomic<bool> Record::*,
                                QoRelaxedAtomic<int32_t> Record::*,
                                QoLane Record::*,
                                QoModSource Record::*,
                                QoRelaxedAtomic<float> Record::*,
                                MyParam<float> Record::*>;

    using Hook = void (*) (Record&, int digit, float value) noexcept;

    struct Field
    {
        juce::juce_wchar letter;
        Target target;
        Hook hook = nullptr;
        uint32_t raises = 0;
    };

    QoFieldTable (std::initializer_list<Field> ownFields) : fields (ownFields) {}

    // Rows shared by several record types (built by a template for each), then the record's own.
    QoFieldTable (const std::vector<Field>& sharedFields, std::initializer_list<Field> ownFields) : fields (sharedFields)
    {
        fields.insert (fields.end(), ownFields);
    }

    // A record that extends another takes the other's letters, then its own. Hooks
    // and flags are the extending record's own.
    template <typename Base, typename = std::enable_if_t<! std::is_same_v<Base, Record>>>
    QoFieldTable (const QoFieldTable<Base>& inherited, std::initializer_list<Field> ownFields)
    {
        static_assert (std::is_base_of_v<Base, Record>);

        for (const auto& field : inherited.getFields())
            fields.push_back ({ field.letter, std::visit ([] (auto baseMember) -> Target { return baseMember; }, field.target) });

        fields.insert (fields.end(), ownFields);
    }

    [[nodiscard]] const std::vector<Field>& getFields() const noexcept { return fields; }

    // Stores one property into the record: the letter and digit of an ID that apply()
    // has read. A letter the record does not list changes nothing. Returns the row's
    // flags to raise (0 when no row matched). Allocation free.
    uint32_t store (Record& record, juce::juce_wchar letter, int digit, float value) const noexcept
    {
        for (const auto& field : fields)
        {
            if (field.letter != letter)
                continue;

            std::visit ([&] (auto member)
                        {
                            if constexpr (! std::is_same_v<decltype (member), std::monostate>)
                                QoFieldStore::store (record.*member, digit, value);
                        },
                        field.target);
            if (field.hook != nullptr)
                field.hook (record, digit, value);
            return field.raises;
        }
        return 0;
    }

    // The same for a whole ID whose letter follows a five-character head ("F_B1_p0"
    // has "p", "F_B1_0" has "0"); an ID without a letter changes nothing.
    uint32_t apply (Record& record, const juce::String& id, float value) const noexcept
    {
        const auto parts = QoPropertyId::parseUnitId (id);
        return store (record, parts.letter, parts.digit, value);
    }

private:
    std::vector<Field> fields;
};
