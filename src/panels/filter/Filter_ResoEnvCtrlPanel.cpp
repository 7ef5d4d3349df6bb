/*
 * Builds the 3BP envelope-follower column from one table of knob specs, one row per Knob value,
 * giving each knob its caption, parameter letter, init value, bipolar flag and text formatter.
 * setAttachment binds each knob to "A2_" + letter with that control's default. loadStateFromVt
 * reads stored values, using defaults for missing ones, and initall applies the table's own init
 * values. resized lays the four knobs out as two rows of two, right of the title.
 */
#include "panels/filter/Filter_ResoEnvCtrlPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
struct KnobSpec
{
    const char* caption;
    char letter;     // of the IDs "A2_" + letter + digit
    float initValue; // what "Initialize All Param Values" sets
    bool bipolar;
    juce::String (*text) (double);
    const char* tooltip;
};

// Rows are indexed by the Knob enum, so their order must stay attack, release, inGain, amount.
const KnobSpec specs[Filter_ResoEnvCtrlPanel::numKnobs] {
    { "Attack", 's', 0.0f, false, Filter_ResoCtrlPanelBase::plainText, "Sets the attack time" },
    { "Release", 't', 0.0f, false, Filter_ResoCtrlPanelBase::plainText, "Sets the release time" },
    { "InGain", 'u', 0.5f, true, Filter_ResoCtrlPanelBase::decibelText, "Sets the input gain" },
    { "Amt", 'v', 0.5f, true, Filter_ResoCtrlPanelBase::signedPercentText, "Sets the env follower amount" },
};
} // namespace

Filter_ResoEnvCtrlPanel::Filter_ResoEnvCtrlPanel() : Filter_ResoCtrlPanelBase ("Env Follower", 0.9f)
{
    // All captions are added before any knob, so each knob lies in front of every caption.
    for (int k = 0; k < numKnobs; ++k)
    {
        setUpLabel (captions[(size_t) k], specs[k].caption);
        captions[(size_t) k].setJustificationType (juce::Justification::centredLeft);
    }
    for (int k = 0; k < numKnobs; ++k)
        setUpKnob (knobs[(size_t) k], specs[k].caption, specs[k].tooltip);
}

Filter_ResoEnvCtrlPanel::~Filter_ResoEnvCtrlPanel() = default;

void Filter_ResoEnvCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState&, juce::ValueTree filterTree,
                                             QoParamAttacher& attacher)
{
    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        const char letter = specs[k].letter;
        knob.prepareParams (filterTree, attacher, "A2_" + juce::String::charToString (letter), defaultOf (letter),
                            { 0.0, 1.0 }, {});
        if (specs[k].bipolar)
            knob.knob.getProperties().set (QoPropKey::biFlag, 1);
        // The formatter is set after prepareParams, and updateText shows it at once; the bipolar
        // flag is set only for the gain and amount rows.
        knob.knob.textFromValueFunction = specs[k].text;
        knob.knob.updateText();
    }
}

void Filter_ResoEnvCtrlPanel::loadStateFromVt (juce::ValueTree state)
{
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (storedValue (state, specs[k].letter));
}

void Filter_ResoEnvCtrlPanel::initall()
{
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (specs[k].initValue);
}

void Filter_ResoEnvCtrlPanel::checkModListenerState()
{
    for (auto& knob : knobs)
        for (auto& slot : knob.modKnobs)
            slot.setListenerIfNotYet();
}

void Filter_ResoEnvCtrlPanel::resized()
{
    const auto content = layoutTitle();
    const int y = 0;
    const int w0 = juce::jmax (getWidth() - 2, 0), h0 = juce::jmax (getHeight() - 2, 0);
    const int lm = juce::jmin (juce::jlimit (1, 16, (int) (0.03f * (float) w0)), w0);
    const int w1 = w0 - lm;

    // A top margin t (3% of the height, held to 1..14) comes off first. The upper row takes 49.5%
    // of the rest, and the lower row takes as much again at most, flush with the bottom. Example:
    // h0 = 200 gives t = 6, hc = 194, uh = dh = 96 and lowerTop = y + 105, leaving a two-pixel
    // gap.
    const int t = juce::jmin (juce::jlimit (1, 14, (int) (0.03f * (float) h0)), h0);
    const int top = y + 1 + t, hc = h0 - t;
    const int uh = juce::jmin ((int) (0.495f * (float) hc), hc);
    const int dh = juce::jmin (uh, hc - uh);
    const int lowerTop = y + 1 + h0 - dh;

    const int v = juce::jmin (juce::jlimit (1, 16, (int) (0.05f * (float) content.width)), content.width);
    const int r = content.width - v;
    const int cx = content.x + v;
    const int cw = juce::jmin ((int) (0.48f * (float) r), r);
    const int rw = juce::jmin (r - cw, cw);
    // The right column is placed from the panel's right margin, ending at 1 + w1, rather than
    // following on from the left column.
    const int M = 1 + w1 - rw;
    const int a = juce::jlimit (1, 12, (int) (0.07f * (float) cw));
    const int c1 = (int) (0.1f * (float) cw), c2 = (int) (0.1f * (float) rw);
    const int p = juce::jlimit (1, 8, (int) (0.03f * (float) uh));

    auto layoutRow = [&] (int rowTop, int rowH, Knob left, Knob right, int rightCaptionTrim)
    {
        // The caption takes 24% of the row. The knob starts below it after a one-pixel gap plus
        // padding p, and loses p again at the bottom.
        const int ch = juce::jmin ((int) (0.24 * (double) rowH), rowH);
        const int knobTop = rowTop + ch + juce::jmin (rowH - ch, 1) + p;
        const int knobH = juce::jmax (rowH - ch - juce::jmin (rowH - ch, 1) - 2 * p, 0);
        captions[(size_t) left].setBounds (cx + c1, rowTop, juce::jmax (cw - c1, 0), ch);
        knobs[(size_t) left].setBounds (cx + a, knobTop, juce::jmax (cw - 2 * a, 0), knobH);
        const int rightW = juce::jmax (rw - c2, 0);
        captions[(size_t) right].setBounds (M + c2, rowTop, rightW - juce::jmin (rightW, rightCaptionTrim), ch);
        knobs[(size_t) right].setBounds (M + a, knobTop, juce::jmax (rw - 2 * a, 0), knobH);
    };
    // Input gain and amount form the upper row and attack and release the lower one, an order that
    // differs from the enum's.
    layoutRow (top, uh, inGain, amount, 0);
    layoutRow (lowerTop, dh, attack, release, 1);
}
