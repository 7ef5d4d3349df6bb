#pragma once

#include "widgets/controls/QoSelectorButtons.h"
#include "widgets/controls/UnitValueText.h"

#include <JuceHeader.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

/** The kinds of control a unit panel builds from its table. */
enum class UnitControlKind
{
    knob,      // a modulatable knob: value key x0, then a source and an amount key per slot (x1, x2, x3, x4 ...)
    numbox,    // a plain number-box slider
    toggle,    // an option toggle, 0 or 1
    selector,  // a column of mode buttons, the index 0 .. numChoices - 1
    waveform,  // the chorus family's two waveform buttons, the index 0 or 1 over a value of 0 .. 2
    clockType, // a row of the clock types normal, triplet and dotted, the index 0 .. 2
    slotted,   // a number box with a pair of modulation slots beside it: value x0, slots x1 to x4
    own,       // a widget the panel makes and binds itself (FX_TablePanel::adopt, bindOwnControl); the table keeps its key, default and range
};

/** One control of a unit panel: everything that binding, initialising, preset loading,
    power enabling and the layout read about it. Keys are written without the unit's head. */
struct UnitControl
{
    const char* key; // the value key, such as "c0"
    UnitControlKind kind;
    const char* caption;
    const char* tooltip;
    float defaultValue; // single precision, stored widened to double
    double low = 0.0, high = 1.0, interval = 0.0;
    UnitValueText text {};
    // 0 keeps the panel's caption colours and size.
    juce::uint32 captionBackground = 0, captionText = 0;
    float captionSize = 0.0f;
    bool followsPower = true;
    bool fromPreset = true;
    bool bipolar = false; // drawn from the centre ("biflag")
    // A control other than a knob with two modulation slots beside it, x1 to x4.
    bool pairedSlots = false;
    // The slots load from unit presets like values.
    bool slotsFromPreset = false;
    // The control's text size; 0 keeps the panel's for its kind.
    float fontSize = 0.0f;
    // Selectors: the buttons' texts and tooltips, and each button's share of the height.
    const QoSelectorButtons::Choice* choices = nullptr;
    int numChoices = 0;
    float buttonHeight = 0.0f;
    // A knob that shows and sets another control's slots (the letter of that control);
    // its own slot keys are still written and kept from presets.
    const char* slotsOf = nullptr;
    bool captioned = true;
    // Waveform: falling and rising ramps in place of sine and triangle.
    bool ramps = false;
    // Where the value a binding writes into a tree without it (and a double-click
    // restores) differs from the one initialize() writes.
    bool hasOwnBindingDefault = false;
    float ownBindingDefault = 0.0f;
    // How many modulation slots the control has (knobs, slotted boxes, toggles that carry
    // them); each stores a source and an amount.
    int slots = 0;
    // Written by initialize(); a row that is not keeps its value when the unit is reset.
    bool initialised = true;

    static constexpr UnitControl knob (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text = {})
    {
        UnitControl c { key, UnitControlKind::knob, caption, tooltip, defaultValue, 0.0, 1.0, 0.0, text };
        c.slots = 2;
        return c;
    }
    static constexpr UnitControl numbox (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text = {})
    {
        return { key, UnitControlKind::numbox, caption, tooltip, defaultValue, 0.0, 1.0, 0.0, text };
    }
    static constexpr UnitControl toggle (const char* key, const char* caption, const char* tooltip, bool on)
    {
        return { key, UnitControlKind::toggle, caption, tooltip, on ? 1.0f : 0.0f, 0.0, 1.0, 1.0 };
    }
    static constexpr UnitControl slotted (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text = {})
    {
        UnitControl c { key, UnitControlKind::slotted, caption, tooltip, defaultValue, 0.0, 1.0, 0.0, text };
        c.slots = 2;
        return c;
    }
    static constexpr UnitControl own (const char* key, const char* tooltip, float defaultValue, double low, double high, double step)
    {
        return { key, UnitControlKind::own, "", tooltip, defaultValue, low, high, step };
    }
    template <size_t n>
    static constexpr UnitControl selector (const char* key, const QoSelectorButtons::Choice (&choices)[n], float fontSize, float buttonHeight)
    {
        UnitControl c { key, UnitControlKind::selector, "", "", 0.0f, 0.0, (double) (n - 1), 1.0 };
        c.choices = choices;
        c.numChoices = (int) n;
        c.fontSize = fontSize;
        c.buttonHeight = buttonHeight;
        return c;
    }

    static constexpr UnitControl waveform (const char* key, float defaultValue)
    {
        return { key, UnitControlKind::waveform, "", "", defaultValue, 0.0, 2.0, 1.0 };
    }

    static constexpr UnitControl clockType (const char* key, float defaultValue)
    {
        return { key, UnitControlKind::clockType, "", "", defaultValue, 0.0, 2.0, 1.0 };
    }

    constexpr UnitControl withRange (double lowValue, double highValue, double step) const
    {
        auto c = *this;
        c.low = lowValue;
        c.high = highValue;
        c.interval = step;
        return c;
    }
    constexpr UnitControl withCaption (juce::uint32 background, juce::uint32 textColour, float size) const
    {
        auto c = *this;
        c.captionBackground = background;
        c.captionText = textColour;
        c.captionSize = size;
        return c;
    }
    constexpr UnitControl withFontSize (float size) const
    {
        auto c = *this;
        c.fontSize = size;
        return c;
    }
    constexpr UnitControl drawnBipolar() const
    {
        auto c = *this;
        c.bipolar = true;
        return c;
    }
    constexpr UnitControl keptFromPresets() const
    {
        auto c = *this;
        c.fromPreset = false;
        return c;
    }
    constexpr UnitControl withModulationPair() const
    {
        auto c = *this;
        c.pairedSlots = true;
        c.slots = 2;
        return c;
    }
    constexpr UnitControl slotsLoadFromPresets() const
    {
        auto c = *this;
        c.slotsFromPreset = true;
        return c;
    }
    constexpr UnitControl asRamps() const
    {
        auto c = *this;
        c.ramps = true;
        return c;
    }
    constexpr UnitControl withBindingDefault (float value) const
    {
        auto c = *this;
        c.hasOwnBindingDefault = true;
        c.ownBindingDefault = value;
        return c;
    }
    constexpr UnitControl ignoringPower() const
    {
        auto c = *this;
        c.followsPower = false;
        return c;
    }
    constexpr UnitControl withSlots (int count) const
    {
        auto c = *this;
        c.slots = count;
        return c;
    }
    // Bound with its default when missing, but left as it is by initialize().
    constexpr UnitControl keptByInitialize() const
    {
        auto c = *this;
        c.initialised = false;
        return c;
    }
    constexpr UnitControl withSlotsOf (const char* letter) const
    {
        auto c = *this;
        c.slotsOf = letter;
        return c;
    }
    constexpr UnitControl withoutCaption() const
    {
        auto c = *this;
        c.captioned = false;
        return c;
    }
    // The caption the builder gives a control of kind own.
    constexpr UnitControl captionedAs (const char* name) const
    {
        auto c = *this;
        c.caption = name;
        return c;
    }

    [[nodiscard]] float bindingDefault() const noexcept { return hasOwnBindingDefault ? ownBindingDefault : defaultValue; }
    [[nodiscard]] juce::String letter() const { return juce::String::charToString ((juce::juce_wchar) key[0]); }
    [[nodiscard]] bool hasSlots() const noexcept { return slots > 0; }
    [[nodiscard]] int numSlotKeys() const noexcept { return 2 * slots; }
};

/** The order in which a panel's initialize() writes its controls after the header keys. */
enum class UnitInitOrder
{
    plainThenKnobs, // every other control in table order, then each knob with its slots,
                    // then the slots of the other controls
    tableOrder,     // the table's own order, each knob followed by its slots
};

/** A panel's controls in table order, and what the table alone decides: defaults and
    their order, the range a stored or preset value is clamped to, and the keys a unit
    preset never sets. Both racks' unit panels describe their controls with it. */
class UnitControlTable
{
public:
    // No controls: a panel made only of a shared section.
    constexpr UnitControlTable() : rows (nullptr), numRows (0), initOrder (UnitInitOrder::tableOrder) {}
    template <size_t n>
    constexpr UnitControlTable (const UnitControl (&table)[n], UnitInitOrder order = UnitInitOrder::plainThenKnobs)
        : rows (table), numRows (n), initOrder (order)
    {
    }
    template <size_t n>
    constexpr UnitControlTable (const std::array<UnitControl, n>& table, UnitInitOrder order) : rows (table.data()), numRows (n), initOrder (order)
    {
    }
    // Over rows that live as long as the table, such as a family's shared rows joined
    // with a panel's own.
    UnitControlTable (const std::vector<UnitControl>& table, UnitInitOrder order = UnitInitOrder::plainThenKnobs)
        : rows (table.data()), numRows (table.size()), initOrder (order)
    {
    }

    [[nodiscard]] const UnitControl* begin() const noexcept { return rows; }
    [[nodiscard]] const UnitControl* end() const noexcept { return rows + numRows; }
    [[nodiscard]] int size() const noexcept { return (int) numRows; }

    // Every key the table initialises with its default, in the initialisation order: a
    // value and then its slot keys (0).
    void forEachDefault (const std::function<void (const juce::String& key, double value)>&) const;
    // The row of a value key; slot keys of a knob belong to no row.
    [[nodiscard]] const UnitControl* find (const juce::String& key) const;
    // The range and step of a key's control: the row's, or -1 .. 1 for a slot amount and
    // the whole numbers 0 .. slotSources for a slot source.
    [[nodiscard]] std::optional<juce::NormalisableRange<double>> rangeFor (const juce::String& key, double slotSources) const;
    // The default of a value key; 0 for a slot key or a key the table does not own.
    [[nodiscard]] double defaultFor (const juce::String& key) const;
    // Adds the keys a preset must not set: every knob's slots and the rows kept from presets.
    void appendExcluded (std::vector<juce::String>& excluded) const;

private:
    const UnitControl* rows;
    size_t numRows;
    UnitInitOrder initOrder;
};
