/*
 * Builds the 3BP LFO column: a waveform selector, a rate control with free and synced modes, a
 * bipolar depth knob and a bipolar toggle. setAttachment binds each control to an "A2_" parameter
 * in the filter tree. loadStateFromVt pushes stored values into the widgets, using control
 * defaults for missing ones, and initall resets them. resized puts the waveform and toggle on a
 * top row and the rate and depth below it, right of the base's title.
 */
#include "panels/filter/Filter_ResoLfoCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// The highest free rate handed to the rate control.
constexpr float maxRateHz = 20.001f;
} // namespace

Filter_ResoLfoCtrlPanel::Filter_ResoLfoCtrlPanel()
    : Filter_ResoCtrlPanelBase ("LFO", 0.85f), rateCtrl (colorTheme->filterAccentColor)
{
    addAndMakeVisible (waveformButton);
    waveformButton.setBgColor (colorTheme->filterLabelBgColor);
    addAndMakeVisible (rateCtrl);
    rateCtrl.setBgColor (colorTheme->filterLabelBgColor);
    rateCtrl.setModThumbColor (colorTheme->filterLabelBgColor.darker (0.3f));

    setUpLabel (amountLabel, "Amt");
    amountLabel.setJustificationType (juce::Justification::centredLeft);
    amountLabel.getProperties().set (QoPropKey::fontSize, 0.65);
    setUpKnob (amountKnob, "Amount", "Sets the LFO depth");

    addAndMakeVisible (bipolarButton);
    bipolarButton.setButtonText ("Bi");
    bipolarButton.setLookAndFeel (&lfoButtonLook.get());
    bipolarButton.setClickingTogglesState (true);
    bipolarButton.setTooltip ("Bipolar switch, output signal becomes -1 ~ +1 range");
    QoLookProps::writeColour (bipolarButton, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.6f));
    bipolarButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
    bipolarButton.setColour (juce::TextButton::buttonColourId, colorTheme->filterLabelBgColor);
    bipolarButton.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
    bipolarButton.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
}

Filter_ResoLfoCtrlPanel::~Filter_ResoLfoCtrlPanel()
{
    bipolarButton.setLookAndFeel (nullptr);
}

void Filter_ResoLfoCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState&, juce::ValueTree filterTree,
                                             QoParamAttacher& attacher)
{
    waveformButton.prepareParams (filterTree, attacher, "A2_r0");
    // The sync default becomes a bool by the 0.5 threshold, and the division default is truncated
    // to an int before the rate control takes them.
    rateCtrl.prepareParams (filterTree, attacher, "A2_", defaultOf ('h') > 0.5f, (int) defaultOf ('j'), maxRateHz,
                            defaultOf ('k'));
    amountKnob.prepareParams (filterTree, attacher, "A2_p", defaultOf ('p'), { 0.0, 1.0 }, {});
    amountKnob.knob.getProperties().set (QoPropKey::biFlag, 1);
    amountKnob.knob.textFromValueFunction = signedPercentText;
    amountKnob.knob.updateText();
    juce::Identifier bipolarId ("A2_y0");
    attacher.attachToButton (filterTree, bipolarId, false, bipolarButton, true);
}

void Filter_ResoLfoCtrlPanel::loadStateFromVt (juce::ValueTree state)
{
    // The waveform index is truncated from its stored float.
    waveformButton.setWaveform ((int) storedValue (state, 'r'));
    amountKnob.initKnobUnit (storedValue (state, 'p'));
    bipolarButton.setToggleState (storedValue (state, 'y') > 0.5f, juce::sendNotification);
    const float freeRate = storedValue (state, 'k'), division = storedValue (state, 'j');
    const float clockType = storedValue (state, 'i'), sync = storedValue (state, 'h');
    // sendNotification lets the buttons' listeners hear the loaded states; the sync and clock
    // settings are applied before the two rate knobs get their values.
    rateCtrl.syncButton.setToggleState (sync > 0.5f, juce::sendNotification);
    rateCtrl.clockTypeButton.setValue (clockType);
    rateCtrl.syncRateKnob.initKnobUnit (division);
    rateCtrl.freeRateKnob.initKnobUnit (freeRate);
}

void Filter_ResoLfoCtrlPanel::initall()
{
    bipolarButton.setToggleState (false, juce::sendNotification);
    waveformButton.setWaveform ((int) defaultOf ('r'));
    amountKnob.initKnobUnit (defaultOf ('p'));
    rateCtrl.initall();
}

void Filter_ResoLfoCtrlPanel::checkModListenerState()
{
    rateCtrl.checkModListenerState();
    for (auto& slot : amountKnob.modKnobs)
        slot.setListenerIfNotYet();
}

void Filter_ResoLfoCtrlPanel::resized()
{
    const auto content = layoutTitle();
    const int y = 0;
    const int w0 = juce::jmax (getWidth() - 2, 0), h0 = juce::jmax (getHeight() - 2, 0);
    const int lm = juce::jmin (juce::jlimit (1, 16, (int) (0.03f * (float) w0)), w0);
    // R is the right edge of the usable width, the same as 1 + w1 in the base; the toggle and
    // depth knob are right-aligned to it. Example: 302 wide gives R = 292, content { 32, 260 }, cx
    // = 45, r = 247 and a 37-pixel toggle starting at x = 255.
    const int R = 1 + w0 - lm;

    const int m = juce::jmin (juce::jlimit (1, 16, (int) (0.05f * (float) content.width)), content.width);
    const int cx = content.x + m, r = content.width - m;
    const int o = juce::jmin (juce::jlimit (1, 10, (int) (0.045f * (float) h0)), h0);
    const int cy = y + 1 + o, hc = h0 - o;

    const int rh = juce::jmin ((int) (0.33f * (float) hc), hc);
    const int bw = juce::jmin ((int) (0.15f * (float) r), r);
    const int q = (int) (0.25f * (float) rh);
    // The toggle is 15% of r wide and is trimmed by q at top and bottom to the middle half of the
    // top row.
    bipolarButton.setBounds (R - bw, cy + q, bw, juce::jmax (rh - 2 * q, 0));
    const int u = (int) (0.06f * (float) (r - bw));
    waveformButton.setBounds (cx + u, cy, juce::jmax (r - bw - 2 * u, 0), rh);

    // The gap under the top row is capped by the height left, so the rate control's height h2
    // never goes below 0.
    const int g = juce::jmin (juce::jlimit (1, 24, (int) (0.08f * (float) r)), hc - rh);
    const int ry = cy + rh + g, h2 = hc - rh - g;
    // The rate control takes 53% of r from the left. The depth caption and knob take up to 88% of
    // the rest, flush right, with the caption taking 30% of their height.
    const int rw = juce::jmin ((int) (0.53f * (float) r), r);
    rateCtrl.setBounds (cx, ry, rw, h2);

    const int aw = juce::jmin ((int) (0.88f * (float) (r - rw)), r - rw);
    const int e = juce::jmin (juce::jlimit (1, 24, (int) (0.1f * (float) h2)), h2);
    const int h3 = h2 - e;
    const int lh = juce::jmin ((int) (0.3f * (float) h3), h3);
    const int k = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) lh)), h3 - lh);
    amountLabel.setBounds (R - aw, ry + e, aw, lh);
    amountKnob.setBounds (R - aw, ry + e + lh + k, aw, h3 - lh - k);
}
