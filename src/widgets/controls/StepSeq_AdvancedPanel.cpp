/*
 * Builds the expanded step-sequencer editor and keeps its step bars (mslider) in line with the
 * controls around them. The constructor wires the children and listeners. prepareParams, which
 * must follow, binds every control to the unit tree and then pushes the current shapes, joins,
 * gate and output into mslider. Afterwards the bi toggle is applied at once, while gate, output
 * and range changes are each gathered by their own short timer and applied once they pause.
 * Randomise, reset and step-preset loads are passed up to the enclosing rack host.
 */
#include "widgets/controls/StepSeq_AdvancedPanel.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/presets/UnitPresetDocument.h"
#include "widgets/rack/QoExpandedEditorHost.h"

namespace
{
// Delay between the last change and the moment a gate, output or range value reaches the bars;
// each new change restarts it.
constexpr int followMs = 10;
} // namespace

// mslider takes the unit's position among the step sequencers, counted from ModIds::firstStepSeq.
StepSeq_AdvancedPanel::StepSeq_AdvancedPanel (ModId id, ModDataHandler& handler)
    : mslider (handler, id - ModIds::firstStepSeq), unit (id), head (paramHeads->getModParamHead (id))
{
    addAndMakeVisible (rangeSlider);
    rangeSlider.setLookAndFeel (&rangeLook.get());
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    rangeSlider.setColour (juce::Slider::backgroundColourId, colorTheme->displayBgColor);
    rangeSlider.setColour (juce::Slider::thumbColourId, colorTheme->stepSeqColor.brighter (0.1f));
    // Whole-step positions 0 to 15, starting with every step in range.
    rangeSlider.setRange (0.0, 15.0, 1.0);
    rangeSlider.setMinAndMaxValues (0.0, 15.0, juce::sendNotificationAsync);
    rangeSlider.getMinValueObject().addListener (this);
    rangeSlider.getMaxValueObject().addListener (this);

    addAndMakeVisible (mslider);
    addAndMakeVisible (connectPanel);
    addAndMakeVisible (shapePanel);
    for (auto& selector : shapePanel.selectors)
        selector.onStepShapeChanged = [this] (int step, int) { stepShapeIsChanged (step); };

    addAndMakeVisible (biButton);
    biButton.setClickingTogglesState (true);
    QoLookProps::writeColour (biButton, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.6f));
    biButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
    biButton.setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
    biButton.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
    biButton.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
    biButton.getToggleStateValue().addListener (this);

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&lfoButtonLook.get());
    closeButton.setTooltip ("Closes the shape editor");
    closeButton.setClickingTogglesState (true);
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    closeButton.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    QoLookProps::writeColour (closeButton, QoPropKey::outlineColor, juce::Colour (0x00505050));

    addAndMakeVisible (ctrlPanel);
    ctrlPanel.setFileExtension (".mstpsq");

    // Seeds the bars with the toggle's state at construction.
    mslider.setBiFlag (biButton.getToggleState());
}

StepSeq_AdvancedPanel::~StepSeq_AdvancedPanel()
{
    // Timers stop first so no callback reads a slider or mslider while members are torn down.
    stopTimer (gateTimer);
    stopTimer (rangeTimer);
    stopTimer (outputTimer);
    rangeSlider.getMinValueObject().removeListener (this);
    rangeSlider.getMaxValueObject().removeListener (this);
    gateSlider.getValueObject().removeListener (this);
    outputSlider.getValueObject().removeListener (this);
    biButton.getToggleStateValue().removeListener (this);
    // The shared looks are later members and are released before these controls, so the controls
    // drop them first.
    rangeSlider.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void StepSeq_AdvancedPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher)
{
    // Kept for saving unit presets later.
    unitTree = tree;
    mslider.prepareParams (unitTree, attacher, head);

    juce::Identifier biId (head + "c0");
    // The bi toggle is bound to head + "c0", off by default.
    attacher.attachToButton (unitTree, biId, false, biButton, true);

    // The range is written without undo, as the unit panel's range slider does.
    const auto bindRange = [&] (const juce::String& suffix, int missing, juce::Value& value)
    {
        const juce::Identifier id (head + suffix);
        // A missing end is created with its default (0 or 15) before the slider refers to it, so a
        // fresh unit shows the full range.
        if (! unitTree.hasProperty (id))
            unitTree.setProperty (id, missing, nullptr);
        value.referTo (unitTree.getPropertyAsValue (id, nullptr));
    };
    bindRange ("d0", 0, rangeSlider.getMinValueObject());
    bindRange ("e0", 15, rangeSlider.getMaxValueObject());

    juce::Identifier gateId (head + "f0"), outputId (head + "g0");
    // Gate and output are bound to head + "f0" and head + "g0" over 0 to 1, defaulting to 1; their
    // listeners are added only after binding.
    attacher.attachToSlider (unitTree, gateId, 1.0f, { 0.0, 1.0, 0.0, 1.0 }, gateSlider);
    attacher.attachToSlider (unitTree, outputId, 1.0f, { 0.0, 1.0, 0.0, 1.0 }, outputSlider);
    gateSlider.getValueObject().addListener (this);
    outputSlider.getValueObject().addListener (this);

    connectPanel.prepareParams (unitTree, attacher, head);
    shapePanel.prepareParams (unitTree, attacher, head);
    // Once every child is bound, their current state is copied into mslider, which otherwise hears
    // only about later changes.
    std::array<int, Mslider::numSteps> shapes {};
    shapePanel.getStepShapeVals (shapes);
    mslider.setStepShapeList (shapes);
    stepConnectStateChanged (connectPanel.getStates());
    mslider.setGateFactor ((float) gateSlider.getValue());
    mslider.setOutputFactor ((float) outputSlider.getValue());

    juce::Identifier closeId (head + "w0");
    // The close toggle is bound to head + "w0" without undo, unlike the other toggles here.
    attacher.attachToButton (unitTree, closeId, false, closeButton, false);
}

void StepSeq_AdvancedPanel::stepConnectStateChanged (std::array<bool, Mslider::numJoins> joins)
{
    // Both receive the same joins, so a joined step loses its shape selector when the bars change.
    mslider.setStepConnectStates (joins);
    shapePanel.setStepConnectStates (joins);
}

void StepSeq_AdvancedPanel::stepShapeIsChanged (int step)
{
    mslider.setStepShape (step, shapePanel.getStepShapeVal (step));
}

void StepSeq_AdvancedPanel::handleCtrlPanelCommand (int command)
{
    // Only 0 (randomise) and 1 (reset) are forwarded, together with this editor's unit.
    if (command != 0 && command != 1)
        return;
    if (auto* main = findParentComponentOfClass<QoExpandedEditorHost>())
        main->trigRndRstStepSeq (command, unit);
}

juce::XmlElement StepSeq_AdvancedPanel::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    return UnitPresetDocument::write (unitTree, presetName);
}

void StepSeq_AdvancedPanel::loadStepSeqStatesFromVt (ModId id, juce::ValueTree preset)
{
    // Does nothing when the editor is not inside a rack host.
    if (auto* main = findParentComponentOfClass<QoExpandedEditorHost>())
        main->loadStepSeqStatesFromVt (id, preset);
}

void StepSeq_AdvancedPanel::closeAdvPanel()
{
    // Notifies the button's listeners, as a click would.
    closeButton.setToggleState (false, juce::sendNotification);
}

void StepSeq_AdvancedPanel::valueChanged (juce::Value& v)
{
    // The bi flag is applied at once; the other values restart their timer, so a drag produces one
    // update after it pauses.
    if (v.refersToSameSourceAs (biButton.getToggleStateValue()))
        mslider.setBiFlag (biButton.getToggleState());
    else if (v.refersToSameSourceAs (gateSlider.getValueObject()))
        startTimer (gateTimer, followMs);
    else if (v.refersToSameSourceAs (outputSlider.getValueObject()))
        startTimer (outputTimer, followMs);
    else if (v.refersToSameSourceAs (rangeSlider.getMinValueObject())
             || v.refersToSameSourceAs (rangeSlider.getMaxValueObject()))
        startTimer (rangeTimer, followMs);
}

void StepSeq_AdvancedPanel::timerCallback (int timerId)
{
    // Each timer fires once per burst of changes.
    stopTimer (timerId);
    if (timerId == gateTimer)
        mslider.setGateFactor ((float) gateSlider.getValue());
    else if (timerId == outputTimer)
        mslider.setOutputFactor ((float) outputSlider.getValue());
    else if (timerId == rangeTimer)
        mslider.setStepRange ({ (int) rangeSlider.getMinValue(),
                                juce::jmax ((int) rangeSlider.getMinValue(), (int) rangeSlider.getMaxValue() + 1) });
}

void StepSeq_AdvancedPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->displayBgColor);
}

void StepSeq_AdvancedPanel::resized()
{
    const auto b = getLocalBounds();
    const int h = b.getHeight();
    // The outer margin is 5 % of the height, kept between 1 and 18 px: 200 px high gives 10.
    const int e = juce::jlimit (1, 18, truncMul (h, 0.05f));
    const auto inner = b.reduced (e);
    const int iw = inner.getWidth(), ih = inner.getHeight();

    // The right column takes 14 % of the inner width. g separates it from the left area, and rc is
    // what remains for the preset bar and Close.
    const int r = juce::jmin (truncMul (iw, 0.14f), iw);
    const int g = juce::jmin (juce::jlimit (1, 12, truncMul (r, 0.1f)), r);
    const int rc = r - g;
    const int c0 = juce::jmin (truncMul (rc, 0.28f), ih);
    // Close is s high, which is c0 less a margin of 4 % of the full height.
    const int s = c0 - juce::jmin (juce::jlimit (1, 18, truncMul (h, 0.04f)), c0);
    const int closeW = juce::jmin (s, rc);
    // Placed 0.4 s in from the bottom-right corner of the full bounds.
    closeButton.setBounds (b.getRight() - closeW - truncMul (s, 0.4f), b.getBottom() - s - truncMul (s, 0.4f), closeW,
                           s);

    const int v = ih - c0;
    const int u = juce::jmin (truncMul (v, 0.05f), v);
    // The preset bar fills the right column below a 5 % top gap and above room left for Close.
    ctrlPanel.setBounds (inner.getRight() - rc, inner.getY() + u, rc, v - u - juce::jmin (truncMul (s, 0.18f), v - u));

    const int leftW = iw - r;
    // The upper 63 % of the inner height holds the range slider and the bars; the rest holds the
    // join and shape rows.
    const int T = juce::jmin (truncMul (ih, 0.63f), ih);
    const int lowerH = ih - T;

    // The bars fit 16 whole columns plus their frame when the width allows it.
    int A = leftW;
    bool fits = false;
    // Searches down from leftW for a width where A - 4 is a multiple of 16: the bars get A - 2,
    // and a step grid frames off another 2. With leftW 510 the search stops at 500, centred 5 px
    // in. If no match is found within 256 tries and above 9, it falls back to leftW unshifted.
    for (int tries = 0; tries < 256 && A >= 10; ++tries, --A)
        if ((A - 4) % 16 == 0)
        {
            fits = true;
            break;
        }
    if (! fits)
        A = leftW;
    const int ax = inner.getX() + (fits ? (leftW - A) / 2 : 0);
    // The range slider takes 10.2 % of the upper part, followed by a gap q of 23 % of that,
    // between 1 and 8 px.
    const int R = juce::jmin (truncMul (T, 0.102f), T);
    rangeSlider.setBounds (ax, inner.getY(), A, R);
    const int q = juce::jmin (juce::jlimit (1, 8, truncMul (R, 0.23f)), T - R);
    // The bars sit 1 px inside the range slider's width and the upper part's bottom.
    mslider.setBounds (ax + 1, inner.getY() + R + q + 1, juce::jmax (A - 2, 0), juce::jmax (T - R - q - 2, 0));

    const int p = juce::jmin (truncMul (T - R - q, 0.05f), lowerH);
    // The join row takes a fifth of the lower part below gap p. The shape row runs from gap o
    // below it down to 98 % of the full height.
    const int C = juce::jmin (truncMul (lowerH - p, 0.2f), lowerH - p);
    connectPanel.setBounds (inner.getX() + 1, inner.getY() + T + p + 1, juce::jmax (leftW - 2, 0), juce::jmax (C - 2, 0));
    const int o = juce::jmin (truncMul (C, 0.25f), lowerH - p - C);
    const int bottom = truncMul (h, 0.98f);
    // Capped at that bottom, so the shape row never starts below its end and at worst gets zero
    // height.
    const int t = juce::jmin (inner.getY() + T + p + C + o, bottom);
    shapePanel.setBounds (inner.getX() + 1, t + 1, juce::jmax (leftW - 2, 0), juce::jmax (bottom - t - 2, 0));
}
