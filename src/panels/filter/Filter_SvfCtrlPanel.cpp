/*
 * Builds the SVF option column: a caption above a pre/post toggle for the drive position, and a
 * caption above the offset-range button. The toggle is bound to host parameter "A1_g0" through a
 * ButtonAttachment, and the range button binds itself to "A1_h0". loadStateFromVt and initall set
 * both widgets directly from stored text or from defaults.
 */
#include "panels/filter/Filter_SvfCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/filter/FilterWidgets.h"

Filter_SvfCtrlPanel::Filter_SvfCtrlPanel()
{
    addAndMakeVisible (rangeButton);
    setUpLabel (driveLabel, "Drive");
    setUpLabel (rangeLabel, "Offset Range");
    rangeLabel.getProperties().set (QoPropKey::fontSize, 0.5);

    addAndMakeVisible (drivePosButton);
    drivePosButton.setLookAndFeel (&prePostLook.get());
    drivePosButton.setClickingTogglesState (true);
    drivePosButton.getProperties().set (QoPropKey::fontSize, 0.6);
    QoLookProps::writeColour (drivePosButton, QoPropKey::bgColor, colorTheme->filterLabelBgColor);
    QoLookProps::writeColour (drivePosButton, QoPropKey::outlineColor, colorTheme->filterAccentColor.darker (0.3f));
    drivePosButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->filterAccentColor);
    drivePosButton.setColour (juce::TextButton::buttonColourId, colorTheme->filterLabelBgColor.darker (0.6f));
    drivePosButton.setColour (juce::TextButton::textColourOffId, colorTheme->filterAccentColor.darker (0.1f));
    drivePosButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    drivePosButton.setTooltip ("Drive position pre/post the filter process");
}

Filter_SvfCtrlPanel::~Filter_SvfCtrlPanel()
{
    // The attachment is dropped first so it stops following the button during teardown. The looks
    // are cleared afterwards so no component is left pointing at a shared look object.
    drivePosAttachment.reset();
    drivePosButton.setLookAndFeel (nullptr);
    driveLabel.setLookAndFeel (nullptr);
    rangeLabel.setLookAndFeel (nullptr);
}

void Filter_SvfCtrlPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    FilterWidgets::setUpCaption (label, text, 0.6, *colorTheme, labelLook.get());
}

void Filter_SvfCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts)
{
    // The old attachment is released before the new one is made, so a repeated call never has two
    // attachments bound to the button at once.
    drivePosAttachment.reset();
    drivePosAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A1_g0", drivePosButton);
    rangeButton.setAttachment (apvts, "A1_h0");
}

void Filter_SvfCtrlPanel::loadStateFromVt (juce::ValueTree state)
{
    // Stored values are read as text and parsed. Anything above 0.5 turns the toggle on, and a
    // missing property reads as 0, which means off and range 0. sendNotification lets the button's
    // listeners see the change.
    drivePosButton.setToggleState (state.getProperty ("A1_g0", 0).toString().getFloatValue() > 0.5f,
                                   juce::sendNotification);
    rangeButton.setValue (state.getProperty ("A1_h0", 0).toString().getFloatValue());
}

void Filter_SvfCtrlPanel::initall()
{
    drivePosButton.setToggleState (false, juce::sendNotification);
    rangeButton.setValue (0.0f);
}

void Filter_SvfCtrlPanel::resized()
{
    const auto b = getLocalBounds();
    // The side margin is 4% of the width, clamped to 1..10 px. For example, a 100 x 150 panel
    // gives m = 4, iw = 92 and ih = 148.
    const int m = juce::jlimit (1, 10, (int) (0.04f * (float) b.getWidth()));
    const int ix = b.getX() + m, iy = b.getY() + 1;
    const int iw = juce::jmax (b.getWidth() - 2 * m, 0), ih = juce::jmax (b.getHeight() - 2, 0);
    // The top third holds the drive block and the rest holds the range block. With ih = 148 this
    // gives t = 49 and r = 99.
    const int t = juce::jmin ((int) (0.3333f * (float) ih), ih);
    const int r = ih - t;

    const int a = juce::jmin ((int) (0.1f * (float) t), t);
    const int t2 = t - a;
    const int lh = juce::jmin ((int) (0.4f * (float) t2), t2);
    // Each gap is capped by what remains, so the button height t2 - lh - b1 - c never goes
    // negative. With t = 49: a = 4, t2 = 45, lh = 18, b1 = 2, c = 6, and the button is 19 px tall.
    const int b1 = juce::jmin ((int) (0.16f * (float) lh), t2 - lh);
    const int c = juce::jmin ((int) (0.35f * (float) lh), t2 - lh - b1);
    driveLabel.setBounds (ix, iy + a, iw, lh);
    drivePosButton.setBounds (ix, iy + a + lh + b1, iw, t2 - lh - b1 - c);

    // The range block uses 63% of r and keeps the drive label's height. With r = 99: r2 = 62, lh2
    // = 18, g = 2, px = 4, and the range button is 84 x 42.
    const int r2 = juce::jmin ((int) (0.63f * (float) r), r);
    const int lh2 = juce::jmin (lh, r2);
    const int g = juce::jmin ((int) (0.16f * (float) lh2), r2 - lh2);
    const int px = (int) (0.05f * (float) iw);
    rangeLabel.setBounds (ix, iy + t, iw, lh2);
    rangeButton.setBounds (ix + px, iy + t + lh2 + g, juce::jmax (iw - 2 * px, 0), r2 - lh2 - g);
}
