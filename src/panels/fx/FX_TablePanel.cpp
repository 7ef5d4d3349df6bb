#include "panels/fx/FX_TablePanel.h"

#include "data/ModId.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/NumboxSetUp.h"

#include <algorithm>

namespace
{
constexpr int slotsPerKnob = 2;

juce::NormalisableRange<double> rangeOf (const UnitControl& row) { return { row.low, row.high, row.interval }; }

void setTextRule (juce::Slider& slider, const UnitValueText& text)
{
    if (text.rule != UnitValueText::Rule::none)
        slider.textFromValueFunction = [text] (double v) { return text.format (v); };
}
} // namespace

juce::Component* FX_TablePanel::Built::control() const
{
    if (knob != nullptr)
        return knob.get();
    if (numbox != nullptr)
        return numbox.get();
    if (toggle != nullptr)
        return toggle.get();
    if (clockType != nullptr)
        return clockType.get();
    if (selector != nullptr)
        return selector.get();
    return own;
}

FX_TablePanel::FX_TablePanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription)
    : FX_UnitPanelBase (id, data), description (panelDescription)
{
    setTitle (description.titleFontSize);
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
    if (description.section != nullptr)
        return { description.section, &description.controls };
    return { &description.controls };
}

FX_TablePanel::~FX_TablePanel()
{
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
    const auto background = row.captionBackground != 0 ? juce::Colour (row.captionBackground) : t.unitBodyColor;
    const auto text = row.captionText != 0 ? juce::Colour (row.captionText) : t.labelTextColor;
    b.caption = std::make_unique<juce::Label>();
    auto& label = *b.caption;
    addAndMakeVisible (label);
    label.setLookAndFeel (labelLook);
    label.setText (row.caption, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, text);
    QoLookProps::writeColour (label, QoPropKey::bgColor, background);
    label.getProperties().set (QoPropKey::fontSize, row.captionSize > 0.0f ? row.captionSize : description.captionFontSize);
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
            addCaption (b, juce::Justification::centredLeft);
            b.knob = std::make_unique<QoModulatableKnob> (slotsPerKnob);
            addAndMakeVisible (*b.knob);
            const auto fontSize = row.fontSize > 0.0f ? row.fontSize : description.knobFontSize;
            setUpNumbox (*b.knob, { t.knobThumbBaseColor, fontSize, 0, 0.25f }, row.tooltip, t);
            b.knob->knob.setName (row.caption);
            if (row.bipolar)
                b.knob->knob.getProperties().set (QoPropKey::biFlag, 1);
            break;
        }
        case UnitControlKind::numbox:
        {
            addCaption (b, juce::Justification::centred);
            b.numbox = std::make_unique<juce::Slider> (row.caption);
            auto& slider = *b.numbox;
            addAndMakeVisible (slider);
            slider.setTooltip (row.tooltip);
            slider.setLookAndFeel (numboxLook);
            slider.getProperties().set (QoPropKey::outline, 1);
            slider.getProperties().set (QoPropKey::fontSize, row.fontSize > 0.0f ? row.fontSize : description.numboxFontSize);
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
            slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
            slider.setVelocityModeParameters (1.0, 1, t.knobVelocityOffset, true,
                                              (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
            slider.setColour (juce::Slider::backgroundColourId, t.displayBgColor);
            slider.setColour (juce::Slider::textBoxBackgroundColourId, t.displayBgColor);
            slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
            slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff787878));
            slider.setColour (juce::Slider::thumbColourId, t.mathColor.brighter (0.5f).withAlpha (0.1f));
            slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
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
            break;
        }
        case UnitControlKind::selector:
            b.selector = std::make_unique<UnitModeSelector> (row.choices, row.numChoices, row.fontSize, row.buttonHeight);
            addAndMakeVisible (*b.selector);
            break;
        case UnitControlKind::clockType:
            b.clockType = std::make_unique<ClockTypeButton2> (false);
            addAndMakeVisible (*b.clockType);
            b.clockType->fxPanelColorFlag();
            break;
        case UnitControlKind::own:
            if (*row.caption != 0)
                addCaption (b, juce::Justification::centred);
            break;
    }
}

void FX_TablePanel::adoptControl (const juce::String& key, juce::Component& control)
{
    const auto found = std::find_if (built.begin(), built.end(), [&key] (const Built& b) { return key == b.row->key; });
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
            if ((b.knob != nullptr) != knobs)
                continue;
            auto id = paramId (row.key);
            if (b.knob != nullptr)
            {
                b.knob->prepareParams (unitTree, attacher, paramHead + row.letter(), row.bindingDefault(), rangeOf (row), {});
                setTextRule (b.knob->knob, row.text);
            }
            else if (b.numbox != nullptr)
            {
                attacher.attachToSlider (unitTree, id, row.bindingDefault(), rangeOf (row), *b.numbox);
                setTextRule (*b.numbox, row.text);
            }
            else if (b.toggle != nullptr)
                attacher.attachToButton (unitTree, id, row.bindingDefault() != 0.0f, *b.toggle, true);
            else if (b.selector != nullptr)
                b.selector->prepareParams (unitTree, attacher, id.toString(), row.bindingDefault());
            else if (b.clockType != nullptr)
                b.clockType->prepareParams (unitTree, attacher, id.toString(), row.bindingDefault());
            else if (row.kind == UnitControlKind::own)
                bindOwnControl (row, attacher);
        }
    for (const auto* table : tables())
        table->appendExcluded (excludedNames);
}

void FX_TablePanel::writeOwnDefaults (const std::function<void (const juce::String&, double)>& write)
{
    for (const auto* table : tables())
        table->forEachDefault (write);
}

std::optional<juce::Range<double>> FX_TablePanel::presetRangeFor (const juce::String& key) const
{
    // A slot stores its source's channel + 1, 0 for none.
    for (const auto* table : tables())
        if (const auto range = table->rangeFor (key, (double) ModIds::numSources))
            return range;
    return std::nullopt;
}

void FX_TablePanel::onoffButtonStateChange()
{
    const auto on = isUnitOn();
    for (auto& b : built)
    {
        if (! b.row->followsPower)
            continue;
        if (b.caption != nullptr)
            b.caption->setEnabled (on);
        if (auto* control = b.control())
            control->setEnabled (on);
    }
    ctrlSeqTarget.setEnabled (on);
    powerChanged (on);
}

void FX_TablePanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
        return;
    const auto body = getBodyArea();
    const auto m = juce::jlimit (1, 12, (int) (0.03f * (float) body.getHeight()));
    layOutBody (body.reduced (m));
}

void FX_TablePanel::layOutBody (juce::Rectangle<int> inner)
{
    if (description.layout == FxPanelDescription::Layout::knobGrid)
        layOutKnobGrid (inner);
}

void FX_TablePanel::layOutKnobGrid (juce::Rectangle<int> inner)
{
    auto A = inner;
    auto band = A.removeFromTop ((int) (0.24f * (float) A.getHeight()));
    band.removeFromBottom (juce::jlimit (1, 8, (int) (0.14f * (float) band.getHeight())));
    A.removeFromTop (juce::jlimit (1, 12, (int) (0.08f * (float) band.getHeight())));

    // The option controls share the band, each with its caption to its left.
    std::vector<const Built*> options, knobs;
    for (const auto& b : built)
        (b.knob != nullptr ? knobs : options).push_back (&b);
    if (! options.empty())
    {
        const auto cell = band.getWidth() / (int) options.size();
        for (const auto* b : options)
        {
            auto area = band.removeFromLeft (cell).reduced (1);
            if (b->caption != nullptr)
                b->caption->setBounds (area.removeFromLeft (area.getWidth() / 3));
            b->control()->setBounds (area);
        }
    }

    const auto kw = (int) (0.299f * (float) A.getWidth()), kg = (int) (0.04f * (float) A.getWidth());
    const auto x0 = A.getX() + (int) ((A.getWidth() - 3 * kw - 2 * kg) * 0.5);
    auto row1 = A.removeFromTop ((int) (0.492f * (float) A.getHeight()));
    auto row2 = A.removeFromBottom (row1.getHeight());
    for (size_t i = 0; i < knobs.size() && i < 6; ++i)
    {
        auto& row = i < 3 ? row1 : row2;
        auto captionCell = row.withHeight ((int) (0.28f * (float) row.getHeight()));
        if (i < 3)
            captionCell.removeFromBottom (juce::jlimit (1, 8, (int) (0.1f * (float) captionCell.getHeight())));
        const auto knobTop = row.getY() + (int) (0.28f * (float) row.getHeight());
        const auto x = x0 + (int) (i % 3) * (kw + kg);
        knobs[i]->caption->setBounds (x, captionCell.getY(), kw, captionCell.getHeight());
        knobs[i]->knob->setBounds (x, knobTop, kw, row.getBottom() - knobTop);
    }
}

void FX_TablePanel::layOutKnobColumn (juce::Rectangle<int> inner, int blockHeight, int gap)
{
    const auto numKnobs = (int) std::count_if (built.begin(), built.end(), [] (const Built& b) { return b.knob != nullptr; });
    auto y = inner.getY() + (int) ((inner.getHeight() - numKnobs * blockHeight - (numKnobs - 1) * gap) * 0.5);
    const auto captionHeight = juce::jmin (blockHeight, (int) (0.27f * (float) blockHeight));
    const auto captionGap = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) captionHeight)), captionHeight);
    for (const auto& b : built)
    {
        if (b.knob == nullptr)
            continue;
        b.caption->setBounds (inner.getX(), y, inner.getWidth(), captionHeight - captionGap);
        b.knob->setBounds (inner.getX(), y + captionHeight, inner.getWidth(), blockHeight - captionHeight);
        y += blockHeight + gap;
    }
}

const FX_TablePanel::Built* FX_TablePanel::find (const juce::String& key) const
{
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
