/*
 * Builds a step sequencer unit's panel and keeps its step bars matching the unit tree.
 * prepareParams binds the toggles, step range, number-box panels, rate control and bars, then
 * listens to the three toggles: valueChanged passes the bipolar state to the bars, re-lays out the
 * rack on show changes, and shows or hides the bars on open changes. Gate and Output changes,
 * preset changes and the first binding reach the bars through one MultiTimer with three IDs, each
 * firing once after a short delay. Step links and shapes come from per-step properties read by
 * updateMsliderSteps.
 */
#include "panels/mod/Mod_StepSeqPanel.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/Mod_MainPanel.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/StepPropertyId.h"
#include "widgets/rack/QoExpandedEditorHost.h"

namespace
{
// Delay before the first sync of power state and bar visibility after construction.
constexpr int powerDelayMs = 300;
// Delay after prepareParams before the bars first read Gate and Output.
constexpr int firstFactorsMs = 50;
// Quiet period after a local preset change before the bars are refreshed.
constexpr int presetFollowMs = 200;
} // namespace

Mod_StepSeqPanel::Mod_StepSeqPanel (ModId id, ModDataHandler& handler)
    : Mod_UnitPanelBase (id, handler),
      mslider (handler, id - ModIds::firstStepSeq),
      rateCtrlPanel (colorTheme->stepSeqColor)
{
    const auto& theme = *colorTheme;
    addAndMakeVisible (stepBackdrop);
    stepBackdrop.setFill (theme.displayBgColor);
    addAndMakeVisible (mslider);
    addAndMakeVisible (rateCtrlPanel);
    addAndMakeVisible (numboxPanel);
    addAndMakeVisible (expansionPanel);

    titleLabel.getProperties().set (QoPropKey::fontSize, 0.85);

    initPowerButton (showButton, "Show", theme.selectorOnColor, theme.selectorColor, theme.selectorTextOffColor,
                     juce::Colours::black);
    showButton.setLookAndFeel (&circleArrowLook.get());
    showButton.setTooltip (control ("z1").tooltip);

    addAndMakeVisible (rangeSlider);
    rangeSlider.setLookAndFeel (&rangeLook.get());
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    rangeSlider.setColour (juce::Slider::backgroundColourId, theme.displayBgColor);
    rangeSlider.setColour (juce::Slider::thumbColourId, theme.stepSeqColor.brighter (0.1f));
    // Whole positions from 0 to 15, the same values bindRange writes as defaults for a missing
    // lower and upper end.
    rangeSlider.setRange (0.0, 15.0, 1.0);

    addAndMakeVisible (openButton);
    ModPanelWidgets::setUpTextToggle (openButton, control ("w0"), *colorTheme, lfoButtonLook.get());
    QoLookProps::writeColour (openButton, QoPropKey::outlineColor, juce::Colours::transparentBlack);
    addAndMakeVisible (biButton);
    ModPanelWidgets::setUpTextToggle (biButton, control ("c0"), *colorTheme, lfoButtonLook.get());
    biButton.setColour (juce::TextButton::buttonOnColourId, theme.selectorOnColor);
    biButton.setColour (juce::TextButton::buttonColourId, theme.selectorColor);
    biButton.setColour (juce::TextButton::textColourOffId, theme.selectorTextOffColor);
    biButton.setColour (juce::TextButton::textColourOnId, theme.selectorTextOnColor);

    addAndMakeVisible (diceButton);
    diceButton.setButtonText ("Dice");
    diceButton.setLookAndFeel (&diceLook.get());
    diceButton.getProperties().set (QoPropKey::fontSize, 0.7);
    diceButton.getProperties().set (QoPropKey::svg, 1);
    QoLookProps::writeColour (diceButton, QoPropKey::outlineColor, juce::Colours::transparentBlack);
    diceButton.setColour (juce::TextButton::buttonOnColourId, theme.unitBodyColor);
    diceButton.setColour (juce::TextButton::buttonColourId, theme.unitBodyColor);
    diceButton.setColour (juce::TextButton::textColourOffId, theme.stepSeqColor.brighter (0.2f));
    diceButton.setColour (juce::TextButton::textColourOnId, theme.stepSeqColor.brighter (1.1f));
    // rollDice reads the button's rightClicked flag, so one handler serves both mouse buttons.
    diceButton.onClick = [this] { rollDice(); };
    diceButton.setTooltip ("Left click: randomize, Right click: initialize");

    // The SafePointer turns the deferred call into a no-op if the panel is deleted before the
    // delay ends.
    juce::Component::SafePointer<Mod_StepSeqPanel> self (this);
    juce::Timer::callAfterDelay (powerDelayMs,
                                 [self]
                                 {
                                     if (self == nullptr)
                                         return;
                                     self->onoffButtonStateChange();
                                     self->advButtonClicked();
                                 });
}

Mod_StepSeqPanel::~Mod_StepSeqPanel()
{
    // All three timers are stopped first, so no callback can run on a destroyed panel.
    stopTimer (gateTimer);
    stopTimer (outputTimer);
    stopTimer (presetTimer);
    for (auto* b : { &showButton, &openButton, &biButton })
        b->getToggleStateValue().removeListener (this);
    // diceButton is cast so that the braced list has a single element type.
    for (auto* b : { &showButton, &openButton, &biButton, static_cast<juce::TextButton*> (&diceButton) })
        b->setLookAndFeel (nullptr);
    rangeSlider.setLookAndFeel (nullptr);
}

void Mod_StepSeqPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    attachToggle (biButton, "c0");
    biButton.getToggleStateValue().addListener (this);

    // The played range is not an undo step of its own.
    const auto bindRange = [&] (const juce::String& suffix, int missing, juce::Value& value)
    {
        const auto id = paramId (suffix);
        // A missing property is first written with its default, so the Value refers to a property
        // that exists; a new unit therefore starts with the range 0 to 15.
        if (! unitTree.hasProperty (id))
            unitTree.setProperty (id, missing, nullptr);
        value.referTo (unitTree.getPropertyAsValue (id, nullptr));
    };
    bindRange ("d0", 0, rangeSlider.getMinValueObject());
    bindRange ("e0", 15, rangeSlider.getMaxValueObject());

    numboxPanel.prepareParams (unitTree, paramAttacher, head);
    expansionPanel.prepareParams (unitTree, paramAttacher, head);
    attachRateCtrl (rateCtrlPanel, 4.005f);
    mslider.prepareParams (unitTree, paramAttacher, head);
    attachToggle (openButton, "w0");
    openButton.getToggleStateValue().addListener (this);
    attachToggle (showButton, "z1");
    showButton.getToggleStateValue().addListener (this);

    // Listeners only hear later changes, so the current bipolar state is pushed to the bars once
    // here.
    mslider.setBiFlag (biButton.getToggleState());
    // Both factor timers are started so the bars pick up the bound Gate and Output values shortly
    // after binding.
    startTimer (gateTimer, firstFactorsMs);
    startTimer (outputTimer, firstFactorsMs);
}

void Mod_StepSeqPanel::initialize()
{
    Mod_UnitPanelBase::initialize();
    // Zeroes every step's level and shape and every join, through undoManager so the reset can be
    // undone.
    for (int k = 0; k < Mslider::numSteps; ++k)
    {
        unitTree.setProperty (stepPropertyId (head, 'l', k), 0.0, undoManager);
        unitTree.setProperty (stepPropertyId (head, 's', k), 0.0, undoManager);
        if (k < Mslider::numJoins)
            unitTree.setProperty (stepPropertyId (head, 'q', k), 0.0, undoManager);
    }
    // The bars are refreshed only while they are visible, which is when openButton is off.
    if (! openButton.getToggleState())
        updateMsliderSteps();
}

int Mod_StepSeqPanel::readWhole (const juce::String& id) const
{
    // A missing property reads as 0, and so does text without digits.
    return unitTree.getProperty (id, 0).toString().getIntValue();
}

void Mod_StepSeqPanel::updateMsliderSteps()
{
    std::array<bool, Mslider::numJoins> links {};
    for (int k = 0; k < Mslider::numJoins; ++k)
        links[(size_t) k] = readWhole (stepPropertyId (head, 'q', k)) == 1;
    mslider.setStepConnectStates (links);

    std::array<int, Mslider::numSteps> shapes {};
    for (int k = 0; k < Mslider::numSteps; ++k)
        shapes[(size_t) k] = juce::jlimit (0, QoCLAF_MSlider::numShapes - 1, readWhole (stepPropertyId (head, 's', k)));
    mslider.setStepShapeList (shapes);
}

void Mod_StepSeqPanel::stepShapeIsChanged (int step)
{
    // Steps outside 0 to numSteps - 1 are ignored.
    if (juce::isPositiveAndBelow (step, Mslider::numSteps))
        mslider.setStepShape (step, readWhole (stepPropertyId (head, 's', step)));
}

void Mod_StepSeqPanel::rollDice()
{
    auto* main = findParentComponentOfClass<QoExpandedEditorHost>();
    // Without a QoExpandedEditorHost above the panel the dice do nothing; otherwise the bars
    // re-read the stored steps afterwards.
    if (main == nullptr)
        return;
    main->trigRndRstStepSeq (diceButton.rightClicked, modId);
    updateMsliderSteps();
}

void Mod_StepSeqPanel::advButtonClicked()
{
    const bool open = openButton.getToggleState();
    // With openButton on, the bars, range slider and dice are hidden; the casts give the braced
    // list a single type.
    for (auto* c : { static_cast<juce::Component*> (&mslider), static_cast<juce::Component*> (&rangeSlider),
                     static_cast<juce::Component*> (&diceButton) })
        c->setVisible (! open);
    // Bars that are shown again re-read the stored steps.
    if (! open)
        updateMsliderSteps();
}

void Mod_StepSeqPanel::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto* c : std::initializer_list<juce::Component*> { &mslider, &numboxPanel, &openButton, &showButton,
                                                            &rateCtrlPanel, &biButton, &expansionPanel, &rangeSlider,
                                                            &dragHandle, &ctrlSeqTarget })
        c->setEnabled (on);
}

float Mod_StepSeqPanel::getWidthFactor() const
{
    // With showButton on, the panel asks for the wider expanded width.
    return showButton.getToggleState() ? expandedWidthFactor : Mod_UnitPanelBase::getWidthFactor();
}

void Mod_StepSeqPanel::localPresetIsChanged()
{
    // startTimer restarts a running timer, so a burst of preset changes gives one refresh 200 ms
    // after the last change.
    startTimer (presetTimer, presetFollowMs);
}

void Mod_StepSeqPanel::undoRedoTrigged()
{
    // Undo or redo may change step properties, so links and shapes are read again.
    updateMsliderSteps();
}

void Mod_StepSeqPanel::valueChanged (juce::Value& v)
{
    if (v.refersToSameSourceAs (biButton.getToggleStateValue()))
    {
        mslider.setBiFlag (biButton.getToggleState());
    }
    else if (v.refersToSameSourceAs (showButton.getToggleStateValue()))
    {
        // The show toggle changes getWidthFactor, so the rack re-lays out its units before this
        // panel lays out its own children.
        if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
            rack->resized();
        resized();
    }
    else if (v.refersToSameSourceAs (openButton.getToggleStateValue()))
    {
        advButtonClicked();
    }
}

void Mod_StepSeqPanel::timerCallback (int timerId)
{
    // Each timer fires once. gateValueChanged and outputValueChanged restart their 10 ms timer, so
    // during a fast drag the bars get the knob value once the changes pause. The preset timer
    // re-syncs the bars only while they are shown.
    stopTimer (timerId);
    if (timerId == gateTimer)
        mslider.setGateFactor ((float) numboxPanel.knobs[Mod_StepSeqNumboxPanel::gate]->knob.getValue());
    else if (timerId == outputTimer)
        mslider.setOutputFactor ((float) numboxPanel.knobs[Mod_StepSeqNumboxPanel::output]->knob.getValue());
    else if (timerId == presetTimer && ! openButton.getToggleState())
        advButtonClicked();
}

void Mod_StepSeqPanel::resized()
{
    resizedGlobalItems();
    const bool expanded = showButton.getToggleState();
    // Set before the minimised return, so minimising also hides the expansion boxes.
    expansionPanel.setVisible (expanded && ! isMinimised());
    if (isMinimised())
        return;

    auto area = getBodyArea();
    // The margin is 2.2% of the body height, kept between 1 and 12; a body 300 high gives 6.
    const int m = juce::jlimit (1, 12, truncMul (area.getHeight(), 0.022f));
    area = area.reduced (juce::jmin (m, area.getWidth() / 2), juce::jmin (m, area.getHeight() / 2));
    area.removeFromTop (juce::jmin (juce::jlimit (1, 8, truncMul (area.getHeight(), 0.01f)), area.getHeight()));
    const int x = area.getX(), y = area.getY(), H = area.getHeight(), bottom = y + H;
    int w = area.getWidth();

    if (expanded)
    {
        // The expansion column takes 28.3% of the width minus two gaps. With w 600, E is 169 and
        // both gaps are 8, so the panel is 153 wide at x + 447 and 431 remains.
        const int E = juce::jmin (truncMul (w, 0.283f), w);
        const int g = juce::jlimit (1, 8, truncMul (E, 0.05f));
        const int g1 = juce::jmin (g, E);
        const int g2 = juce::jmin (g, E - g1);
        expansionPanel.setBounds (x + w - E + g1 + g2, y, E - g1 - g2, H);
        stepBackdrop.setFill (juce::Colour (0xff121212));
        w -= E;
    }

    // The top 55% of the height holds the range slider, bars and right-hand buttons; the rest
    // holds the rate control and number boxes.
    const int L = juce::jmin (truncMul (H, 0.55f), H);
    const int a = juce::jmin (juce::jmax (truncMul (w, 0.014f), 1), w);
    const int usable = w - a;
    const int r = juce::jmin (truncMul (usable, 0.125f), usable);
    // A candidate of 380 becomes u = 16 * 23 + 4 = 372; widths under 20 are kept as they are.
    const int candidate = usable - r;
    // Sixteen whole columns plus the bars' frame.
    const int u = candidate < 20 ? candidate : 16 * ((candidate - 4) / 16) + 4;

    // The button column starts after the bars plus a gap of a tenth of r - 1 (at least 1), clamped
    // to the right edge; wR is whatever width is left.
    const int xR = juce::jmin (x + a + u + juce::jmax (truncMul (r - juce::jmin (r, 1), 0.1f), 1), x + w);
    const int wR = x + w - xR;
    const int hR = juce::jmin (truncMul (L, 0.165f), L);
    rangeSlider.setBounds (x + a, y, u, hR);
    // Gap between the range slider and the bars, kept within the height left under L.
    const int c = juce::jmin (juce::jlimit (1, 8, truncMul (hR, 0.21f)), L - hR);
    mslider.setBounds (x + a + 1, y + hR + c + 1, juce::jmax (u - 2, 0), juce::jmax (L - hR - c - 2, 0));

    juce::Path backdrop;
    // One path backs both the bars and the range strip, reaching one pixel further left than
    // either.
    backdrop.addRoundedRectangle ((float) (x + a - 1), (float) (y + hR + c), (float) (u + 1), (float) (L - hR - c), 1.0f);
    backdrop.addRectangle ((float) (x + a - 1), (float) y, (float) (u + 1), (float) hR);
    stepBackdrop.setPath (backdrop);

    const int B = truncMul (L, 0.22f), F = truncMul (L, 0.04f);
    // Four button rows and three gaps, centred within L.
    const int T = y + (int) std::floor ((double) (L - 4 * B - 3 * F) / 2.0);
    openButton.setBounds (xR, T, wR, B);
    diceButton.setBounds (xR, T + B + F, wR, B);
    // The bipolar button is inset 16% on each side, starts one pixel below its row's top and is
    // two pixels shorter.
    const int I = truncMul (wR, 0.16f);
    biButton.setBounds (xR + I, T + 2 * B + 2 * F + 1, juce::jmax (wR - 2 * I, 0), juce::jmax (B - 2, 0));
    showButton.setBounds (xR, T + 3 * B + 3 * F, wR, B);

    // The bottom row uses 94% of the height below L.
    const int P = juce::jmax (juce::jmin (truncMul (H - L, 0.94f), H - L), 0);
    const int M = truncMul (w, 0.018f);
    const int K = juce::jmax (w - 2 * M, 0);
    const int N = juce::jmin (truncMul (K, 0.4f), K);
    const int O = juce::jmin (juce::jlimit (1, 6, truncMul (N, 0.1f)), N);
    // The rate control takes 40% of the inner width after a small gap; the number boxes take the
    // rest after gap s.
    rateCtrlPanel.setBounds (x + M + O, bottom - P, N - O, P);
    const int s = juce::jmin (truncMul (N - O, 0.1f), K - N);
    numboxPanel.setBounds (x + M + N + s, bottom - P, K - N - s, P);
}
