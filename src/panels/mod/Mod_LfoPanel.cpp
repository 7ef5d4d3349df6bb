/*
 * Wires and lays out one LFO unit panel. The waveform button, the output switches and the
 * expansion panel call back into this panel, which asks the wave display to redraw, and the
 * display reads the settings back through getPramStatesForDrawPath. prepareParams binds every
 * control to the unit tree. After that the Show toggle changes the panel's width, so the whole
 * rack is laid out again. While the panel is shown expanded, the expansion takes the right part of
 * the body, behind a thin separator line.
 */
#include "panels/mod/Mod_LfoPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/Mod_MainPanel.h"
#include "plugin/QoParamAttacher.h"

namespace
{


// Passed to attachRateCtrl as the rate limit.
constexpr float rateCeilingHz = 20.005f;
} // namespace

Mod_LfoPanel::Mod_LfoPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data),
      display (*this, data, unit),
      rateCtrl (juce::SharedResourcePointer<QoVantor_ColorTheme>()->lfoColor)
{
    const auto& theme = *colorTheme;
    addAndMakeVisible (separator);
    separator.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (display);
    addAndMakeVisible (waveformButton);
    addAndMakeVisible (rateCtrl);
    addAndMakeVisible (switches);
    addAndMakeVisible (expansion);

    // Each change that alters the drawn wave ends in a redraw request. The bipolar switch instead
    // rebuilds the background path.
    waveformButton.onIndexChanged = [this] { dispParamsChanged(); };
    switches.onBipolarChanged = [this] { bipolarStateChanged(); };
    switches.onShapeChanged = [this] { dispParamsChanged(); };
    expansion.onWaveChanged = [this] { dispParamsChanged(); };

    addAndMakeVisible (showButton);
    showButton.setButtonText ("Show");
    showButton.setClickingTogglesState (true);
    showButton.setColour (juce::TextButton::buttonOnColourId, theme.selectorOnColor);
    showButton.setColour (juce::TextButton::buttonColourId, theme.selectorColor);
    showButton.setColour (juce::TextButton::textColourOnId, theme.selectorTextOffColor);
    showButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    showButton.setLookAndFeel (&showButtonLook.get());
    showButton.setTooltip (control ("z1").tooltip);
}

Mod_LfoPanel::~Mod_LfoPanel()
{
    // Matches the listener added in prepareParams.
    showButton.getToggleStateValue().removeListener (this);
    showButton.setLookAndFeel (nullptr);
}

void Mod_LfoPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    ctrlSeqTarget.setVisible (false);
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);

    auto showId = paramId ("z1");
    paramAttacher.attachToButton (unitTree, showId, false, showButton, true);
    // Listened to only once bound: binding reports the stored state at once, while the
    // rack is still building its row.
    showButton.getToggleStateValue().addListener (this);
    switches.prepareParams (unitTree, paramAttacher, head);
    attachRateCtrl (rateCtrl, rateCeilingHz);
    waveformButton.prepareParams (unitTree, paramAttacher, head + "g0");
    expansion.prepareParams (unitTree, paramAttacher, head);

    // Built before the first redraw so that the centre line matches the stored bipolar state.
    display.updateBgPath();
    dispParamsChanged();
}

void Mod_LfoPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    // Every control here follows the unit's power.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &showButton, &expansion, &waveformButton,
                                                                        &rateCtrl, &switches, &dragHandle,
                                                                        &ctrlSeqTarget })
        c->setEnabled (on);
    // A minimised panel's display stays stopped whatever the power.
    display.setEnabled (on && ! isMinimised());
}

float Mod_LfoPanel::getWidthFactor() const
{
    // The rack reads this factor for the panel's width; it switches with the Show toggle.
    return isExpanded() ? expandedWidthFactor : collapsedWidthFactor;
}

void Mod_LfoPanel::valueChanged (juce::Value&)
{
    // "Show" changes the panel's width: the rack lays its panels out again.
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
    else
        resized();
}

LfoDrawParams Mod_LfoPanel::getPramStatesForDrawPath() const
{
    // Starts all false, indexed by LfoCtrlButtonPanel's enum.
    std::array<bool, LfoCtrlButtonPanel::numSwitches> states {};
    switches.getButtonStates (states);
    LfoDrawParams p;
    p.bipolar = states[LfoCtrlButtonPanel::bipolar];
    p.invert = states[LfoCtrlButtonPanel::invert];
    p.exp = states[LfoCtrlButtonPanel::exp];
    p.sat = states[LfoCtrlButtonPanel::sat];
    p.phase = (float) expansion.knobs[Mod_LfoExpansionPanel::phase].knob.getValue();
    p.offset = (float) expansion.knobs[Mod_LfoExpansionPanel::offset].knob.getValue();
    p.level = (float) expansion.knobs[Mod_LfoExpansionPanel::level].knob.getValue();
    p.waveform = waveformButton.getCurWaveformIndex();
    return p;
}

void Mod_LfoPanel::resized()
{
    // When this returns false, the body controls are not placed again.
    if (! resizedGlobalItemsWithDisplay (display))
        return;

    const auto inner = getBodyInsideMargin (0.03f);
    const int x0 = inner.getX(), y0 = inner.getY(), h0 = inner.getHeight();
    int w0 = inner.getWidth();

    // Hidden while folded: its last bounds would lie over the narrower panel's controls.
    expansion.setVisible (isExpanded());
    if (isExpanded())
    {
        // With an inner width of 300: e 118, w0 182, g 5. The line sits at x0 + 187.5, and the
        // expansion starts at x0 + 192 with a width of 108.
        const int e = juce::jmin ((int) (0.3952f * (float) w0), w0);
        w0 -= e;
        const int g = juce::jmin (juce::jlimit (1, 8, (int) (0.05f * (float) e)), e);
        const int centre = getHeight() / 2;
        // Tall bodies inset the line ends by 1% of the height, at most 8 px (a height of 200 gives
        // 2). Bodies under 100 px inset them by 1 px.
        const float a = h0 >= 100 ? juce::jmin (0.01f * (float) h0, 8.0f) : 1.0f;
        juce::Path line;
        line.addRectangle ((float) (x0 + w0 + g) + 0.5f, (float) centre - (float) (h0 / 2) + a, 0.5f,
                           juce::jmax ((float) h0 - 2.0f * a, 0.0f));
        separator.setPath (line);
        separator.setFill (juce::Colour (0xff121212));
        const int g2 = juce::jmin (g, e - g);
        expansion.setBounds (x0 + w0 + g + g2, y0, (e - g) - g2, h0);
    }
    else
    {
        separator.setPath (juce::Path());
    }

    // Three bands: 35% on top, 30% of the rest in the middle, and the remainder below. A height of
    // 200 gives 70, 39 and 91.
    const int t = juce::jmin ((int) (0.35f * (float) h0), h0);
    const int u = juce::jmin ((int) (0.3f * (float) (h0 - t)), h0 - t);
    const int b = h0 - t - u;

    // The display takes 83% of the width less a gap k. With w0 182 and t 70: ww 151, k 2, d 3, r
    // 28.
    const int ww = juce::jmin ((int) (0.83f * (float) w0), w0);
    const int k = juce::jlimit (1, 6, (int) (0.035f * (float) t));
    display.setBounds (x0, y0, juce::jmax (ww - k, 0), t);

    const int d = juce::jmin (juce::jlimit (1, 4, (int) (0.02f * (float) ww)), w0 - ww);
    const int r = w0 - ww - d;
    // Its height is capped by its width r as well as by the top band.
    showButton.setBounds (x0 + ww + d + 1, y0 + 1, juce::jmax (r - 2, 0), juce::jmax (juce::jmin (t, r) - 2, 0));

    const int v = (int) (0.18f * (float) u);
    switches.setBounds (x0 + 1, y0 + t + v, juce::jmax (w0 - 2, 0), juce::jmax (u - 2 * v, 0));

    // The waveform button gets the left 40% less a gap s; the rate control gets the rest of the
    // bottom band.
    const int q = juce::jmin ((int) (0.4f * (float) w0), w0);
    const int s = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) q)), q);
    waveformButton.setBounds (x0 + 1, y0 + t + u + 1, juce::jmax (q - s - 2, 0), juce::jmax (b - 2, 0));
    rateCtrl.setBounds (x0 + q + 1, y0 + t + u + 1, juce::jmax (w0 - q - 2, 0), juce::jmax (b - 2, 0));
}
