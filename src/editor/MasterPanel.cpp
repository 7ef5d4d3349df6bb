/*
 * Builds the master strip: a caption, input and output gain knobs bound to two parameters, and a
 * lock toggle bound to a property of the main value tree. Both knobs share one setup in initKnob,
 * and initall sets them back to 0.5. resized lays everything out in proportions of the panel's
 * height and width, so the layout scales with the editor.
 */
#include "editor/MasterPanel.h"

#include "plugin/QoParamAttacher.h"
#include "widgets/controls/SliderGesture.h"

namespace
{
constexpr float rotaryStart = 3.92699f; // 5 pi / 4
constexpr float rotaryEnd = 8.63938f;   // 11 pi / 4
} // namespace

MasterPanel::MasterPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, QoParamAttacher& attacher)
    : background (colorTheme->rackBgColor),
      captionColour (colorTheme->unitBodyColor.brighter (0.3f))
{
    addAndMakeVisible (caption);
    caption.setLookAndFeel (&labelLook.get());
    caption.setText ("MASTER", juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
    caption.setColour (juce::Label::backgroundColourId, captionColour);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    caption.getProperties().set ("bgcolor", captionColour.toString());
    caption.getProperties().set ("fontsize", 0.88);
    caption.getProperties().set ("fontface", "Medium");

    initKnob (inKnob, "In", "Controls the input gain");
    initKnob (outKnob, "Out", "Controls the output gain");
    inAttachment = std::make_unique<QoSliderParamAttachment> (parameters, "A0_h0", inKnob);
    outAttachment = std::make_unique<QoSliderParamAttachment> (parameters, "A0_i0", outKnob);

    addAndMakeVisible (lockToggle);
    lockToggle.setButtonText ("lock");
    lockToggle.setLookAndFeel (&lockLook.get());
    lockToggle.setClickingTogglesState (true);
    lockToggle.setTooltip ("Locks master In/Out knobs, if locked they will not be affected by a preset changes");
    lockToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    lockToggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe0e0e0));
    lockToggle.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    lockToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    lockToggle.getProperties().set ("bgcolor", colorTheme->unitBodyColor.toString());
    lockToggle.getProperties().set ("svgname", "lock");
    lockToggle.getProperties().set ("scale", 0.7);
    juce::Identifier lockId ("lock");
    // The toggle reads and writes the lock property of mainTree through the attacher rather than
    // through a host parameter.
    attacher.attachToButton (mainTree, lockId, false, lockToggle, true);

    // Added but not made visible, and kept behind the other children.
    addChildComponent (background);
    background.toBack();
}

MasterPanel::~MasterPanel()
{
    // Attachments go before the sliders they drive.
    inAttachment.reset();
    outAttachment.reset();
}

void MasterPanel::initKnob (juce::Slider& knob, const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    knob.setLookAndFeel (&knobLook.get());
    // Ctrl or Alt swaps the knob into velocity drag, with sensitivity 1 and threshold 1.
    knob.setVelocityModeParameters (1.0, 1, colorTheme->knobVelocityOffset, true,
                                    (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    knob.getProperties().set ("iscenter", true);
    knob.getProperties().set ("fontface", "Medium");
    knob.getProperties().set ("fontsize", 1.6);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The arc spans 3 pi / 2, or 270 degrees, and a drag stops at either end.
    knob.setRotaryParameters (rotaryStart, rotaryEnd, true);
    knob.setColour (juce::Slider::backgroundColourId, colorTheme->unitBodyColor);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb0b0b0));
}

void MasterPanel::initall()
{
    setValueAsGesture (inKnob, 0.5);
    setValueAsGesture (outKnob, 0.5);
}

void MasterPanel::resized()
{
    const auto bounds = getLocalBounds();
    const auto x = bounds.getX(), y = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();
    const auto innerHeight = (float) juce::jmax (H - 2, 0);
    // The frame inset grows with height only above about 142.86 px, where 0.007 of the height
    // reaches 1, and it stops at 8 px (near 1143 px); for a 402 px panel, the inner height is 400
    // and d = 2.8.
    const auto d = innerHeight >= 142.85713f ? juce::jmin (0.007f * innerHeight, 8.0f) : 1.0f;

    // The content height after both insets and one more pixel: with an inner height of 400 and d =
    // 2.8, c = 393.4.
    const auto c = juce::jmax (juce::jmax (innerHeight - 2.0f * d, 0.0f) - 1.0f, 0.0f);
    const auto X0 = juce::roundToInt ((float) x + 1.0f + d);
    const auto Y0 = juce::roundToInt ((float) y + 1.5f + d);
    const auto W0 = juce::roundToInt (juce::jmax ((float) W - 2.0f - 2.0f * d, 0.0f));
    const auto H0 = juce::roundToInt (c);
    // The caption row takes 8% of the content height, 31 px in that example.
    const auto hd = juce::roundToInt (0.08f * c);

    // The caption is inset by 10% of the width on each side and 15% of its row vertically, then
    // loses a further 1% of the row.
    const auto t = (int) (0.1f * (float) W0);
    const auto v = (int) (0.15f * (float) hd);
    caption.setBounds (X0 + t, Y0 + v, juce::jmax (W0 - 2 * t, 0),
                       juce::jmax (juce::jmax (hd - 2 * v, 0) - (int) (0.01f * (float) hd), 0));

    // The outer margin is 1.6% of the content height, kept between 1 and 10 px.
    const auto m = juce::jlimit (1, 10, (int) (0.016f * (float) H0));
    juce::Rectangle<int> a (X0 + m, Y0 + m, juce::jmax (W0 - 2 * m, 0), juce::jmax (H0 - 2 * m, 0));
    auto b = a;
    // Drops the caption row plus a gap (1.15 hd) at the top and 0.4 hd at the bottom, then trims
    // 9% of the width per side and 3% of the height.
    b.removeFromTop (juce::jmin ((int) (1.15f * (float) hd), b.getHeight()));
    b.removeFromBottom (juce::jmin ((int) (0.4f * (float) hd), b.getHeight()));
    b = b.reduced ((int) (0.09f * (float) a.getWidth()), (int) (0.03f * (float) b.getHeight()));

    // The lowest 12% of the remaining area becomes the lock strip.
    const auto hb = juce::jmin ((int) (0.12f * (float) b.getHeight()), b.getHeight());
    b.removeFromBottom (hb);
    const auto ta = (int) (0.05f * (float) b.getWidth());
    const auto tb = (int) (0.1f * (float) hb);
    // Measured from the strip's own bottom edge, so it keeps its distance there.
    lockToggle.setBounds (b.getX() + ta, (y + H) - (int) (1.5f * (float) hb) + tb, juce::jmax (b.getWidth() - 2 * ta, 0),
                          juce::jmax (hb - 2 * tb, 0));

    // The rest splits into two halves, In above Out, each padded by 21% of a half above and below.
    const auto half = juce::jmin ((int) (0.5f * (float) b.getHeight()), b.getHeight());
    const auto p = (int) (0.21f * (float) half);
    inKnob.setBounds (b.getX(), b.getY() + p, b.getWidth(), juce::jmax (half - 2 * p, 0));
    // Out takes whatever is left after the first half, so an odd pixel of height goes to it.
    outKnob.setBounds (b.getX(), b.getY() + half + p, b.getWidth(), juce::jmax (b.getHeight() - half - 2 * p, 0));
}
