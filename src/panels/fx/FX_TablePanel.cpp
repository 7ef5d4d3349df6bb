/*
 * Turns a panel description's control tables into widgets and binds them to the unit's parameters.
 * The constructor builds one Built entry per row, section rows first; each entry holds the row
 * pointer, its caption and the widget its kind calls for, while own rows get their widget later
 * through adopt. bindControls attaches every entry to its parameter and hands own rows to
 * bindOwnControl. Switching the unit on or off enables only the rows that follow the power.
 * resized trims a margin and calls layOutBody, which panels with their own layout override,
 * looking widgets up by key.
 */
#include "panels/fx/FX_TablePanel.h"

#include "data/ModId.h"
#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/NumboxSetUp.h"

#include <algorithm>

namespace
{
juce::NormalisableRange<double> rangeOf (const UnitControl& row) { return { row.low, row.high, row.interval }; }

void setTextRule (juce::Slider& slider, const UnitValueText& text)
{
    // With Rule::none the slider keeps its own text. Otherwise the rule is captured by value, so
    // the lambda does not depend on the row.
    if (text.rule != UnitValueText::Rule::none)
        slider.textFromValueFunction = [text] (double v) { return text.format (v); };
}

struct NumboxColours
{
    juce::Colour ring, outline, bar;
};

// Grey numboxes take an accent ring and the knob thumb colour for their bar; every other recipe
// gets a black ring and the math colour.
NumboxColours numboxColours (FxPanelDescription::Numboxes recipe, const QoVantor_ColorTheme& t)
{
    if (recipe == FxPanelDescription::Numboxes::grey)
        return { t.filterAccentColor.darker (0.3f), juce::Colour (0xff686868), t.knobThumbBaseColor };
    return { juce::Colours::black, juce::Colour (0xff787878), t.mathColor };
}
} // namespace

// build fills at most one widget pointer per row, so the order only matters for picking it. An own
// row returns the component adopted into it.
juce::Component* FX_TablePanel::Built::control() const
{
    if (knob != nullptr)
        return knob.get();
    if (numbox != nullptr)
        return numbox.get();
    if (toggle != nullptr)
        return toggle.get();
    if (selector != nullptr)
        return selector.get();
    if (wave != nullptr)
        return wave.get();
    if (clockType != nullptr)
        return clockType.get();
    return own;
}

FX_TablePanel::FX_TablePanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription)
    : FX_UnitPanelBase (id, data), description (panelDescription)
{
    setTitle (description.titleFontSize);
    // Space for every row of both tables is reserved first, so emplace_back in build never
    // reallocates and Built entries keep their addresses while rows are added.
    size_t numRows = 0;
    for (const auto* table : tables())
        numRows += (size_t) table->size();
    built.reserve (numRows);
    for (const auto* table : tables())
        for (const auto& row : *table)
            build (row);
}

std::vector<const UnitControlTable*> FX_TablePanel::tables() const
{
    // The shared section comes before the panel's own controls, so its rows are built, bound,
    // defaulted and searched first.
    if (description.section != nullptr)
        return { description.section, &description.controls };
    return { &description.controls };
}

FX_TablePanel::~FX_TablePanel()
{
    // Clears the look-and-feel on each widget that build or styleCaption gave one.
    for (auto& b : built)
    {
        if (b.caption != nullptr)
            b.caption->setLookAndFeel (nullptr);
        if (b.numbox != nullptr)
            b.numbox->setLookAndFeel (nullptr);
        if (b.toggle != nullptr)
            b.toggle->setLookAndFeel (nullptr);
    }
}

void FX_TablePanel::addCaption (Built& b, juce::Justification justification)
{
    const auto& t = *colorTheme;
    const auto& row = *b.row;
    // A zero colour in the row means the theme's colour, and a zero size means the description's
    // caption size, so rows only state what differs.
    const auto background = row.captionBackground != 0 ? juce::Colour (row.captionBackground) : t.unitBodyColor;
    const auto text = row.captionText != 0 ? juce::Colour (row.captionText) : t.labelTextColor;
    b.caption = std::make_unique<juce::Label>();
    styleCaption (*b.caption, row.caption, background, text, row.captionSize > 0.0f ? row.captionSize : description.captionFontSize, justification);
}

void FX_TablePanel::styleCaption (juce::Label& label, const juce::String& text, juce::Colour background, juce::Colour textColour, float fontSize,
                                  juce::Justification justification)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (labelLook);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    QoLookProps::writeColour (label, QoPropKey::bgColor, background);
    label.getProperties().set (QoPropKey::fontSize, fontSize);
    label.getProperties().set (QoPropKey::fontFace, "Medium");
}

void FX_TablePanel::build (const UnitControl& row)
{
    const auto& t = *colorTheme;
    auto& b = built.emplace_back();
    b.row = &row;
    switch (row.kind)
    {
        case UnitControlKind::knob:
        {
            // Knob captions are added, left-aligned, only when the row asks for one.
            if (row.captioned)
                addCaption (b, juce::Justification::centredLeft);
            b.knob = std::make_unique<QoModulatableKnob> (row.slots);
            addAndMakeVisible (*b.knob);
            const auto fontSize = row.fontSize > 0.0f ? row.fontSize : description.knobFontSize;
            setUpNumbox (*b.knob, { t.knobThumbBaseColor, fontSize, 0, 0.25f }, row.tooltip, t);
            b.knob->knob.setName (row.caption);
            if (row.bipolar)
                b.knob->knob.getProperties().set (QoPropKey::biFlag, 1);
            break;
        }
        case UnitControlKind::numbox:
        case UnitControlKind::slotted:
        {
            addCaption (b, juce::Justification::centred);
            b.numbox = std::make_unique<juce::Slider> (row.caption);
            auto& slider = *b.numbox;
            addAndMakeVisible (slider);
            slider.setTooltip (row.tooltip);
            slider.setLookAndFeel (numboxLook);
            slider.getProperties().set (QoPropKey::outline, 1);
            if (row.bipolar)
                slider.getProperties().set (QoPropKey::biFlag, 1);
            slider.getProperties().set (QoPropKey::fontSize, row.fontSize > 0.0f ? row.fontSize : description.numboxFontSize);
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
            // The dial sweeps from 1.25π to 2.75π radians. Holding ctrl or alt swaps the drag into
            // velocity mode.
            slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
            slider.setVelocityModeParameters (1.0, 1, t.knobVelocityOffset, true,
                                              (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
            const auto colours = numboxColours (description.numboxes, t);
            slider.setColour (juce::Slider::backgroundColourId, t.displayBgColor);
            slider.setColour (juce::Slider::textBoxBackgroundColourId, t.displayBgColor);
            slider.setColour (juce::Slider::rotarySliderOutlineColourId, colours.ring);
            slider.setColour (juce::Slider::textBoxOutlineColourId, colours.outline);
            slider.setColour (juce::Slider::thumbColourId, colours.bar.brighter (0.5f).withAlpha (0.1f));
            slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
            // A slotted row is a numbox with a pair of modulation slots beside it.
            if (row.kind == UnitControlKind::slotted)
            {
                b.slots = std::make_unique<PairOfModKnobs>();
                addAndMakeVisible (*b.slots);
            }
            break;
        }
        case UnitControlKind::toggle:
        {
            b.toggle = std::make_unique<juce::TextButton> (row.caption);
            auto& button = *b.toggle;
            addAndMakeVisible (button);
            button.setLookAndFeel (toggleLook);
            button.setClickingTogglesState (true);
            button.getProperties().set (QoPropKey::fontSize, row.fontSize > 0.0f ? row.fontSize : 0.85f);
            button.setColour (juce::TextButton::buttonOnColourId, t.selectorOnColor);
            button.setColour (juce::TextButton::buttonColourId, t.selectorColor);
            button.setColour (juce::TextButton::textColourOffId, t.selectorTextOffColor);
            button.setColour (juce::TextButton::textColourOnId, t.selectorTextOnColor.brighter (0.1f));
            QoLookProps::writeColour (button, QoPropKey::outlineColor, t.selectorOnColor.darker (0.7f));
            button.setTooltip (row.tooltip);
            // A toggle gets modulation slots only when its row declares some.
            if (row.hasSlots())
            {
                b.slots = std::make_unique<PairOfModKnobs>();
                addAndMakeVisible (*b.slots);
            }
            break;
        }
        case UnitControlKind::selector:
            b.selector = std::make_unique<UnitModeSelector> (row.choices, row.numChoices, row.fontSize, row.buttonHeight);
            addAndMakeVisible (*b.selector);
            break;
        case UnitControlKind::waveform:
            b.wave = std::make_unique<ChorusWaveButton> (false);
            addAndMakeVisible (*b.wave);
            if (row.ramps)
                b.wave->setBbpFlag();
            break;
        case UnitControlKind::clockType:
            b.clockType = std::make_unique<ClockTypeButton2> (false);
            addAndMakeVisible (*b.clockType);
            break;
        case UnitControlKind::own:
            // An own row has no widget until the panel adopts one. It is captioned only when its
            // caption string is not empty.
            if (*row.caption != 0)
                addCaption (b, juce::Justification::centred);
            break;
    }
}

void FX_TablePanel::adopt (const juce::String& key, juce::Component& control)
{
    auto found = std::find_if (built.begin(), built.end(), [&key] (const Built& b) { return key == b.row->key; });
    // Debug builds stop on a missing key or a row that is not own; otherwise a missing key is
    // ignored.
    jassert (found != built.end() && found->row->kind == UnitControlKind::own);
    if (found == built.end())
        return;
    found->own = &control;
    addAndMakeVisible (control);
}

void FX_TablePanel::bindControls (QoParamAttacher& attacher)
{
    // Knobs first, then every other control, each in table order.
    for (const auto knobs : { true, false })
        for (auto& b : built)
        {
            const auto& row = *b.row;
            // The two passes split the rows by whether they hold a knob. Any slots on a numbox or
            // toggle bind under the parameter head plus the row's letter.
            if ((b.knob != nullptr) != knobs)
                continue;
            auto id = paramId (row.key);
            if (b.knob != nullptr)
            {
                // A knob whose row names slotsOf passes paramHead plus that name as its slot head;
                // otherwise the head is empty.
                const auto slotHead = row.slotsOf != nullptr ? paramHead + row.slotsOf : juce::String();
                b.knob->prepareParams (unitTree, attacher, paramHead + row.letter(), row.bindingDefault(), rangeOf (row), slotHead);
                setTextRule (b.knob->knob, row.text);
            }
            else if (b.numbox != nullptr)
            {
                attacher.attachToSlider (unitTree, id, row.bindingDefault(), rangeOf (row), *b.numbox);
                setTextRule (*b.numbox, row.text);
                if (b.slots != nullptr)
                    b.slots->prepareParams (unitTree, attacher, paramHead + row.letter());
            }
            else if (b.toggle != nullptr)
            {
                attacher.attachToButton (unitTree, id, row.bindingDefault() != 0.0f, *b.toggle, true);
                if (b.slots != nullptr)
                    b.slots->prepareParams (unitTree, attacher, paramHead + row.letter());
            }
            else if (b.selector != nullptr)
                b.selector->prepareParams (unitTree, attacher, id.toString(), row.bindingDefault());
            else if (b.clockType != nullptr)
                b.clockType->prepareParams (unitTree, attacher, id.toString(), row.bindingDefault());
            else if (row.kind == UnitControlKind::own)
                bindOwnControl (row, attacher);
            else if (b.wave != nullptr)
                b.wave->prepareParams (unitTree, attacher, id.toString(), row.bindingDefault());
        }
    // After binding, each table adds its excluded names to the panel's list.
    for (const auto* table : tables())
        table->appendExcluded (excludedNames);
}

void FX_TablePanel::writeOwnDefaults (const std::function<void (const juce::String&, double)>& write)
{
    for (const auto* table : tables())
        table->forEachDefault (write);
}

std::optional<juce::NormalisableRange<double>> FX_TablePanel::presetRangeFor (const juce::String& key) const
{
    // A slot stores its source's channel + 1, 0 for none.
    for (const auto* table : tables())
        if (auto range = table->rangeFor (key, (double) ModIds::numSources))
            return range;
    return std::nullopt;
}

void FX_TablePanel::onoffButtonStateChange()
{
    const auto on = isUnitOn();
    for (auto& b : built)
    {
        // Rows not marked to follow the power stay as they are. For the others, the caption,
        // widget and slots switch together.
        if (! b.row->followsPower)
            continue;
        if (b.caption != nullptr)
            b.caption->setEnabled (on);
        if (auto* control = b.control())
            control->setEnabled (on);
        if (b.slots != nullptr)
            b.slots->setEnabled (on);
    }
    ctrlSeqTarget.setEnabled (on);
    // The hook runs after the table's widgets are switched, so a panel can switch widgets the
    // table does not hold, such as the scope's display.
    powerChanged (on);
}

void FX_TablePanel::resized()
{
    resizedGlobalItems();
    // A minimised panel still lays out its global items, but nothing in its body.
    if (isMinimised())
        return;
    const auto body = getBodyArea();
    // The margin is 3% of the body's height, clamped to 1 to 12 px, and it applies on every side.
    const auto m = juce::jlimit (1, 12, (int) (0.03f * (float) body.getHeight()));
    layOutBody (body.reduced (m));
}

void FX_TablePanel::layOutBody (juce::Rectangle<int> inner)
{
    // Layout::own lays out nothing here; panels that use it override this method, as the reverb
    // and scope panels do.
    if (description.layout == FxPanelDescription::Layout::knobGrid)
        layOutKnobGrid (inner);
    else if (description.layout == FxPanelDescription::Layout::knobColumn)
        layOutKnobColumn (inner, truncMul (inner.getHeight(), 0.32f), truncMul (inner.getHeight(), 0.02f));
}

void FX_TablePanel::layOutKnobGrid (juce::Rectangle<int> inner)
{
    auto A = inner;
    auto band = removeHeaderBand (A);

    // The option controls share the band, each with its caption to its left.
    std::vector<const Built*> options;
    // Every row with a widget but no knob joins the band, including an own row once a widget has
    // been adopted into it.
    for (const auto& b : built)
        if (b.knob == nullptr && b.control() != nullptr) // a panel places its own controls
            options.push_back (&b);
    if (! options.empty())
    {
        // Integer division gives equal cells, so up to count minus one pixels stay unused at the
        // right. Each caption takes a third of its cell.
        const auto cell = band.getWidth() / (int) options.size();
        for (const auto* b : options)
        {
            auto area = band.removeFromLeft (cell).reduced (1);
            if (b->caption != nullptr)
                b->caption->setBounds (area.removeFromLeft (area.getWidth() / 3));
            if (auto* control = b->control())
                control->setBounds (area);
        }
    }
    layOutKnobRows (A, band.getHeight());
}

void FX_TablePanel::layOutKnobRows (juce::Rectangle<int> A, int bandHeight, FxKnobColumns columns)
{
    A.removeFromTop (juce::jlimit (1, 12, (int) (0.08f * (float) bandHeight)));
    std::vector<const Built*> knobs;
    // At most twice the column count of knobs is placed, taken in table order; any further knobs
    // are not placed by this method.
    for (const auto& b : built)
        if (b.knob != nullptr && knobs.size() < (size_t) (2 * columns.count))
            knobs.push_back (&b);
    layOutKnobsInRows (A, columns, knobs);
}

juce::Rectangle<int> FX_TablePanel::removeBand (juce::Rectangle<int>& body, float heightShare, float lossShare)
{
    auto band = body.removeFromTop (truncMul (body.getHeight(), heightShare));
    // The band loses lossShare of its height at the bottom, clamped to 1 to 8 px, as a gap before
    // what follows.
    band.removeFromBottom (juce::jlimit (1, 8, truncMul (band.getHeight(), lossShare)));
    return band;
}

void FX_TablePanel::layOutKnobsInRows (juce::Rectangle<int> area, FxKnobColumns columns, std::initializer_list<const char*> keys)
{
    std::vector<const Built*> knobs;
    // An unknown key leaves a null entry. Its grid position stays empty instead of the knobs after
    // it shifting along.
    for (const auto* key : keys)
        knobs.push_back (find (key));
    layOutKnobsInRows (area, columns, knobs);
}

void FX_TablePanel::layOutKnobsInRows (juce::Rectangle<int> area, FxKnobColumns columns, const std::vector<const Built*>& knobs)
{
    const auto kw = truncMul (area.getWidth(), columns.width), kg = truncMul (area.getWidth(), columns.gap);
    const auto x0 = area.getX() + (int) ((area.getWidth() - columns.count * kw - (columns.count - 1) * kg) * 0.5);
    auto row1 = area.removeFromTop (truncMul (area.getHeight(), 0.492f));
    // The second row is as tall as the first and sits at the bottom, so any spare height falls
    // between the two rows.
    const auto row2 = area.removeFromBottom (row1.getHeight());
    int i = 0;
    for (const auto* b : knobs)
    {
        // The first count knobs go to the top row and the rest to the second, in column i % count.
        // Only the top row's captions lose a gap of 10%, 1 to 8 px, at the bottom.
        const auto firstRow = i < columns.count;
        auto row = firstRow ? row1 : row2;
        auto captionCell = row.removeFromTop (truncMul (row.getHeight(), 0.28f));
        if (firstRow)
            captionCell.removeFromBottom (juce::jlimit (1, 8, truncMul (captionCell.getHeight(), 0.1f)));
        const auto x = x0 + (i % columns.count) * (kw + kg);
        if (b != nullptr && b->caption != nullptr)
            b->caption->setBounds (x, captionCell.getY(), kw, captionCell.getHeight());
        if (b != nullptr && b->control() != nullptr)
            b->control()->setBounds (x, row.getY(), kw, row.getHeight());
        ++i;
    }
}

void FX_TablePanel::layOutKnobColumn (juce::Rectangle<int> inner, int blockHeight, int gap)
{
    const auto numKnobs = (int) std::count_if (built.begin(), built.end(), [] (const Built& b) { return b.knob != nullptr; });
    // The stack is centred vertically. With blockHeight 90, gap 6 and three knobs, it takes 282 px
    // of a 300 px area and starts 9 px down.
    auto y = inner.getY() + (int) ((inner.getHeight() - numKnobs * blockHeight - (numKnobs - 1) * gap) * 0.5);
    const auto captionHeight = juce::jmin (blockHeight, (int) (0.27f * (float) blockHeight));
    const auto captionGap = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) captionHeight)), captionHeight);
    for (const auto& b : built)
    {
        if (b.knob == nullptr)
            continue;
        // Every knob row used with this layout must be captioned, since the caption is used here
        // without a check.
        b.caption->setBounds (inner.getX(), y, inner.getWidth(), captionHeight - captionGap);
        b.knob->setBounds (inner.getX(), y + captionHeight, inner.getWidth(), blockHeight - captionHeight);
        y += blockHeight + gap;
    }
}

const FX_TablePanel::Built* FX_TablePanel::find (const juce::String& key) const
{
    // A linear search that returns the first row with the key, or null.
    const auto found = std::find_if (built.begin(), built.end(), [&key] (const Built& b) { return key == b.row->key; });
    return found != built.end() ? &*found : nullptr;
}

juce::Component* FX_TablePanel::getControl (const juce::String& key) const
{
    const auto* b = find (key);
    return b != nullptr ? b->control() : nullptr;
}

juce::Label* FX_TablePanel::getCaption (const juce::String& key) const
{
    const auto* b = find (key);
    return b != nullptr ? b->caption.get() : nullptr;
}

juce::Slider* FX_TablePanel::getValueSlider (const juce::String& key) const
{
    const auto* b = find (key);
    if (b == nullptr)
        return nullptr;
    // For a knob this is the slider inside it. For a row that is neither knob nor numbox it is
    // null.
    return b->knob != nullptr ? &b->knob->knob : b->numbox.get();
}

ClockTypeButton2* FX_TablePanel::getClockType (const juce::String& key) const
{
    const auto* b = find (key);
    return b != nullptr ? b->clockType.get() : nullptr;
}

UnitModeSelector* FX_TablePanel::getSelector (const juce::String& key) const
{
    const auto* b = find (key);
    return b != nullptr ? b->selector.get() : nullptr;
}

PairOfModKnobs* FX_TablePanel::getSlots (const juce::String& key) const
{
    const auto* b = find (key);
    return b != nullptr ? b->slots.get() : nullptr;
}
