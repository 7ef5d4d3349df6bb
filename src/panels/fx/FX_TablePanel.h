#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/fx/FX_UnitPanelBase.h"
#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/QoModulatableKnob.h"
#include "widgets/controls/UnitModeSelector.h"
#include "widgets/rack/UnitControlTable.h"

/** What an effect panel is beyond its kind's registry row: its controls in one table,
    the title's size, the panel's default caption and knob text sizes, and whether the
    builder lays the controls out (the knob grid) or the panel does. */
struct FxPanelDescription
{
    enum class Layout
    {
        knobGrid, // option controls in a band on top, knobs in two rows of three under captions
        own,      // the panel lays its body out itself
    };

    float titleFontSize;
    UnitControlTable controls;
    Layout layout = Layout::knobGrid;
    float captionFontSize = 0.82f;
    float knobFontSize = 0.65f;
    float numboxFontSize = 0.72f;
    // Controls that a family of panels shares, built, bound and written before the panel's own.
    const UnitControlTable* section = nullptr;
};

/** The one builder of the effect panels: from a description it creates every control
    with its caption, tooltip and look, binds each to its key of the unit tree (knobs
    first, then the others, in table order), writes the defaults in the table's order,
    clamps unit-preset values to each control's range, keeps preset loads away from the
    modulation slots, and enables the controls with the unit's power. */
class FX_TablePanel : public FX_UnitPanelBase
{
public:
    FX_TablePanel (FxId, FxDataHandler&, const FxPanelDescription&);
    ~FX_TablePanel() override;

    void onoffButtonStateChange() override;
    void resized() override;

    // The control bound to a value key, and its caption; null when the table has none.
    [[nodiscard]] juce::Component* getControl (const juce::String& key) const;
    [[nodiscard]] juce::Label* getCaption (const juce::String& key) const;
    // The slider that holds a knob's or number box's value.
    [[nodiscard]] juce::Slider* getValueSlider (const juce::String& key) const;
    [[nodiscard]] UnitModeSelector* getSelector (const juce::String& key) const;
    [[nodiscard]] ClockTypeButton2* getClockType (const juce::String& key) const;
    [[nodiscard]] const FxPanelDescription& getDescription() const noexcept { return description; }

protected:
    // The body inside the margin, for a panel that lays itself out.
    virtual void layOutBody (juce::Rectangle<int> inner);
    // After the controls followed the power.
    virtual void powerChanged (bool) {}
    // Binds a control of kind own, in the builder's binding order.
    virtual void bindOwnControl (const UnitControl&, QoParamAttacher&) {}
    // Adds the panel's own control for a row of kind own; the builder enables it with the power.
    void adoptControl (const juce::String& key, juce::Component&);

    struct Built
    {
        const UnitControl* row;
        std::unique_ptr<juce::Label> caption;
        std::unique_ptr<QoModulatableKnob> knob;
        std::unique_ptr<juce::Slider> numbox;
        std::unique_ptr<juce::TextButton> toggle;
        std::unique_ptr<UnitModeSelector> selector;
        std::unique_ptr<ClockTypeButton2> clockType;
        juce::Component* own = nullptr;
        [[nodiscard]] juce::Component* control() const;
    };

    [[nodiscard]] const Built* find (const juce::String& key) const;
    void layOutKnobGrid (juce::Rectangle<int> inner);
    // The knobs in table order as one column of blocks of the given height, the column
    // centred in the inner height; each block is the knob under its caption.
    void layOutKnobColumn (juce::Rectangle<int> inner, int blockHeight, int gap);

    const FxPanelDescription& description;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> toggleLook;
    std::vector<Built> built;

private:
    void bindControls (QoParamAttacher&) override;
    void writeOwnDefaults (const std::function<void (const juce::String&, double)>&) override;
    [[nodiscard]] std::optional<juce::Range<double>> presetRangeFor (const juce::String& key) const override;

    void build (const UnitControl&);
    // The section's table and then the panel's own.
    [[nodiscard]] std::vector<const UnitControlTable*> tables() const;
    void addCaption (Built&, juce::Justification);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TablePanel)
};
