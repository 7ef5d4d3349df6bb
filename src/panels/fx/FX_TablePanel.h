#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/fx/FX_UnitPanelBase.h"
#include "widgets/controls/ChorusWaveButton.h"
#include "widgets/controls/ClockTypeButton2.h"
#include "widgets/controls/PairOfModKnobs.h"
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
        // the knobs stacked in one column, each under its caption, centred vertically
        knobColumn,
    };

    // The colours of the number boxes.
    enum class Numboxes
    {
        warm, // black ring, ff787878 outline and a faint warm value bar
        grey, // grey ring, ff686868 outline and the knobs' grey value bar
    };

    float titleFontSize;
    UnitControlTable controls;
    Layout layout = Layout::knobGrid;
    float captionFontSize = 0.82f;
    float knobFontSize = 0.65f;
    float numboxFontSize = 0.72f;
    // Controls that a family of panels shares, built, bound and written before the panel's own.
    const UnitControlTable* section = nullptr;
    Numboxes numboxes = Numboxes::warm;

    [[nodiscard]] FxPanelDescription withNumboxes (Numboxes colours) const
    {
        auto d = *this;
        d.numboxes = colours;
        return d;
    }
};

/** The knob grid's columns: how many, and their width and the gap between them as parts
    of the body's width. */
struct FxKnobColumns
{
    int count = 3;
    float width = 0.299f, gap = 0.04f;
};

/** The one builder of the effect panels: from a description it creates every control
    with its caption, tooltip and look, binds each to its key of the unit tree (knobs
    first, then the others, in table order), writes the defaults in the table's order,
    matches unit-preset values to each control's range and step, keeps preset loads away
    from the modulation slots, and enables the controls with the unit's power. */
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
    // The modulation slots beside a slotted number box or of a toggle that has them.
    [[nodiscard]] PairOfModKnobs* getSlots (const juce::String& key) const;
    [[nodiscard]] ClockTypeButton2* getClockType (const juce::String& key) const;
    [[nodiscard]] const FxPanelDescription& getDescription() const noexcept { return description; }

protected:
    // The body inside the margin, for a panel that lays itself out.
    virtual void layOutBody (juce::Rectangle<int> inner);
    // After the controls followed the power.
    virtual void powerChanged (bool) {}
    // A widget of the panel's own serves the row of this key (kind own): the builder
    // shows it and enables it with the power. Every own row is bound through
    // bindOwnControl in table order, among the controls that are not knobs.
    void adopt (const juce::String& key, juce::Component& control);
    virtual void bindOwnControl (const UnitControl&, QoParamAttacher&) {}

    // A caption of the panel's own in the builder's caption style.
    void styleCaption (juce::Label&, const juce::String& text, juce::Colour background, juce::Colour textColour, float fontSize,
                       juce::Justification = juce::Justification::centredLeft);

    // The top band of a body: heightShare of its height, less lossShare of the band's
    // height (1 to 8 pixels) at its bottom.
    static juce::Rectangle<int> removeBand (juce::Rectangle<int>& body, float heightShare, float lossShare);

    // Two rows of captioned knobs filling the area, centred; keys row by row.
    void layOutKnobsInRows (juce::Rectangle<int> area, FxKnobColumns, std::initializer_list<const char*> keys);

    struct Built
    {
        const UnitControl* row;
        std::unique_ptr<juce::Label> caption;
        std::unique_ptr<QoModulatableKnob> knob;
        std::unique_ptr<juce::Slider> numbox;
        std::unique_ptr<juce::TextButton> toggle;
        std::unique_ptr<UnitModeSelector> selector;
        std::unique_ptr<ChorusWaveButton> wave;
        std::unique_ptr<ClockTypeButton2> clockType;
        std::unique_ptr<PairOfModKnobs> slots;
        // A control of kind own: the widget the panel adopted, if any.
        juce::Component* own = nullptr;
        [[nodiscard]] juce::Component* control() const;
    };

    [[nodiscard]] const Built* find (const juce::String& key) const;
    void layOutKnobGrid (juce::Rectangle<int> inner);
    // The standard header band (0.24 of the body, less 0.14 of the band at its bottom).
    static juce::Rectangle<int> removeHeaderBand (juce::Rectangle<int>& body) { return removeBand (body, 0.24f, 0.14f); }
    // The knobs in table order, in two rows under their captions, in what the header band
    // (of that height) left of the body.
    void layOutKnobRows (juce::Rectangle<int> body, int bandHeight, FxKnobColumns = {});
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
    [[nodiscard]] std::optional<juce::NormalisableRange<double>> presetRangeFor (const juce::String& key) const override;

    void build (const UnitControl&);
    // The section's table and then the panel's own.
    [[nodiscard]] std::vector<const UnitControlTable*> tables() const;
    void addCaption (Built&, juce::Justification);
    // Knobs (or cells left empty for a null) two rows by the columns.
    void layOutKnobsInRows (juce::Rectangle<int> area, FxKnobColumns, const std::vector<const Built*>& knobs);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TablePanel)
};
