/*
 * Provides the parts the 3BP's LFO and envelope-follower columns share: a vertical title beside a
 * one-pixel separator, caption and number-box knob styling, three value-to-text formatters, and
 * lookups of three-band controls by letter. Derived panels call setUpLabel and setUpKnob in their
 * constructors and layoutTitle at the top of resized. They then place their own widgets in the
 * strip it returns. The two label looks are shared resources held for the panel's lifetime.
 */
#include "panels/filter/Filter_ResoCtrlPanelBase.h"

#include "data/FilterControls.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/filter/FilterWidgets.h"

#include <cmath>

Filter_ResoCtrlPanelBase::Filter_ResoCtrlPanelBase (const juce::String& titleText, float fontSize)
    : captionFontSize (fontSize)
{
    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff606060));
    setUpLabel (title, titleText);
    title.setLookAndFeel (&verticalLabelLook.get());
    title.getProperties().set (QoPropKey::fontSize, 1.3);
    title.getProperties().set (QoPropKey::fontFace, "Medium");
}

// Both look members are declared after title and so are destroyed before it, which is why title
// drops its look in the body.
Filter_ResoCtrlPanelBase::~Filter_ResoCtrlPanelBase()
{
    // The derived panels' labels are gone by now and released their looks with them.
    title.setLookAndFeel (nullptr);
}

namespace
{
const int threeBandGroup = FilterControls::groupOfType (FilterType::threeBand);

const FilterControls::Control& rowOf (char letter)
{
    // Every letter is looked up in the three-band group at index 0; a letter with no row trips the
    // assertion.
    const auto* row = FilterControls::find (threeBandGroup, letter, 0);
    jassert (row != nullptr);
    return *row;
}
} // namespace

float Filter_ResoCtrlPanelBase::defaultOf (char letter)
{
    return rowOf (letter).defaultValue;
}

float Filter_ResoCtrlPanelBase::storedValue (const juce::ValueTree& state, char letter)
{
    const auto& row = rowOf (letter);
    // The property is parsed through its text, so a number or a numeric string both read. A
    // property that holds non-numeric text reads as 0; only a missing one falls back to the
    // default.
    const auto* stored = state.getPropertyPointer (FilterControls::valueId (threeBandGroup, row));
    return stored != nullptr ? stored->toString().getFloatValue() : row.defaultValue;
}

juce::String Filter_ResoCtrlPanelBase::plainText (double v)
{
    return juce::String (std::floor (100.0 * v));
}

juce::String Filter_ResoCtrlPanelBase::signedPercentText (double v)
{
    // The "+" is added only above 0.5, so 0.5 shows "0%"; 0.75 gives floor (50) and "+50%", and
    // 0.25 gives "-50%".
    return (v > 0.5 ? "+" : "") + juce::String (std::floor ((2.0 * v - 1.0) * 100.0)) + "%";
}

juce::String Filter_ResoCtrlPanelBase::decibelText (double v)
{
    // 480 v - 240 spans -240 to +240 tenths of a dB and is floored before scaling, so 0.75 gives
    // 120 tenths, shown as +12 dB.
    return (v > 0.5 ? "+" : "") + juce::String (std::floor (480.0 * v - 240.0) * 0.1) + " dB";
}

void Filter_ResoCtrlPanelBase::setUpLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    FilterWidgets::setUpCaption (label, text, captionFontSize, *colorTheme, labelLook.get());
}

void Filter_ResoCtrlPanelBase::setUpKnob (QoModulatableKnob& knob, const juce::String& name,
                                          const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    auto& slider = knob.knob;
    slider.setName (name);
    knob.setBgColor (colorTheme->filterLabelBgColor);
    knob.setTextColor (colorTheme->labelTextColor);
    slider.setColour (juce::Slider::thumbColourId, colorTheme->filterAccentColor.brighter (0.5f).withAlpha (0.1f));
    for (auto& slot : knob.modKnobs)
        slot.setOutlineColor (colorTheme->filterLabelBgColor.darker (0.3f));
    knob.modKnobRatio = 0.25f;
    knob.resized();
    knob.bigSlotLayout = true;
    knob.modKnobPlacement = 0;
    knob.makeNumbox();
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->knobTextBoxBgColor);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::fontSize, 0.7);
    // Holding ctrl, alt or command during a drag swaps between velocity mode and normal dragging;
    // the velocity offset comes from the theme.
    slider.setVelocityModeParameters (
        1.0, 1, colorTheme->knobVelocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier
                                     | juce::ModifierKeys::commandModifier));
    slider.setTooltip (tooltip);
}

Filter_ResoCtrlPanelBase::Content Filter_ResoCtrlPanelBase::layoutTitle()
{
    const int x = 0, y = 0;
    // lm is kept free as a right margin, and the returned strip starts at the separator's own x.
    // Example: 202 wide gives w0 = 200, lm = 6, w1 = 194, tw = 15, rest = 179 and l = 5, so the
    // separator sits at x = 21 and the content is { 21, 174 }.
    const int w0 = juce::jmax (getWidth() - 2, 0), h0 = juce::jmax (getHeight() - 2, 0);
    const int lm = juce::jmin (juce::jlimit (1, 16, (int) (0.03f * (float) w0)), w0);
    const int w1 = w0 - lm;
    const int tw = juce::jmin ((int) (0.08f * (float) w1), w1);
    title.setBounds (x + 1, y + 1, tw, h0);

    const int rest = w1 - tw;
    const int l = juce::jmin (juce::jlimit (1, 16, (int) (0.03f * (float) rest)), rest);
    juce::Path line;
    line.addRectangle ((float) (x + 1 + tw + l), (float) (y + 1), 1.0f, (float) h0);
    separator.setPath (line);
    return { x + 1 + tw + l, rest - l };
}
