/*
 * Lays out the SVF page: the option plate on the left, the response display over its grid in the
 * middle, a row of four knobs below the display, and Smooth and Offset stacked on the right. The
 * knobSpecs table drives setup, attachment, state loading and defaults for each knob by the same
 * index. The display reports presses through beginCfResoGesture, setCfReso and endCfResoGesture,
 * which move the Cutoff and Reso knobs as one gesture. The two optional gesture objects are always
 * set and reset together.
 */
#include "panels/filter/Filter_SvfPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/filter/FilterWidgets.h"

// Each entry gives the caption, the parameter prefix, the default, and the tooltip. The stored
// state key is the prefix plus "0", for example "A1_a0" for cutoff.
const Filter_SvfPanel::KnobSpec Filter_SvfPanel::knobSpecs[numKnobs] {
    { "Cutoff", "A1_a", 1.0f, "Sets the cutoff frequency" },
    { "Reso", "A1_b", 0.0f, "Sets the resonance level" },
    { "Morph", "A1_c", 0.0f, "Morphs the filter type between LP-BP-HP" },
    { "Drive", "A1_d", 0.0f, "Sets the drive amount" },
    { "Offset", "A1_e", 0.5f, "Controls the frequency offset of left and right" },
    { "Smooth", "A1_f", 0.3f, "Sets the smoothness of the cutoff changes" },
};

Filter_SvfPanel::Filter_SvfPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterTree,
                                  QoParamAttacher& attacher, FilterEngineData& data)
    : grid (colorTheme->unitBodyColor), display (data), tree (filterTree)
{
    addAndMakeVisible (plate);
    plate.setFill (colorTheme->filterLabelBgColor);
    addAndMakeVisible (plateOutline);
    plateOutline.setFill (colorTheme->filterLabelBgColor.darker (0.6f));

    addAndMakeVisible (grid);
    addAndMakeVisible (display);
    addAndMakeVisible (ctrlPanel);

    // knobSpecs[k] belongs to knobs[k], so the table order must follow the knob enum.
    for (int k = 0; k < numKnobs; ++k)
        setUpKnob (knobs[(size_t) k], knobSpecs[k]);

    // Offset is bipolar around its centre, and a drag near the bottom lands exactly on 0.
    auto& offsetSlider = knobs[offset].knob;
    offsetSlider.getProperties().set (QoPropKey::isCenter, 1);
    offsetSlider.snapToCentre = true;
    offsetSlider.centreValue = 0.0;
    offsetSlider.snapRangeLow = -0.01;
    offsetSlider.snapRangeHigh = 0.01;
    // The right column's knobs carry their slots below them.
    knobs[offset].modKnobPlacement = 0;
    knobs[smooth].modKnobPlacement = 0;

    // Runs last, after every knob has been set up.
    setAttachment (apvts, attacher);
}

Filter_SvfPanel::~Filter_SvfPanel()
{
    // A panel destroyed mid-drag still holds gesture objects, so they are dropped here before the
    // knobs are torn down.
    endCfResoGesture();
    for (auto& knob : knobs)
        knob.knob.setLookAndFeel (nullptr);
}

void Filter_SvfPanel::setUpKnob (QoModulatableKnob& knob, const KnobSpec& spec)
{
    addAndMakeVisible (knob);
    FilterWidgets::setUpRotaryKnob (knob, spec.caption, 1.4, spec.tooltip, 1, *colorTheme, normKnobLook.get());
}

void Filter_SvfPanel::setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher)
{
    // Each knob binds with its prefix from the table and with the filter tree stored in the
    // constructor.
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].setAttachments (apvts, tree, attacher, knobSpecs[k].head);
    ctrlPanel.setAttachment (apvts);
}

void Filter_SvfPanel::loadStateFromVt (juce::ValueTree state)
{
    ctrlPanel.loadStateFromVt (state);
    for (int k = 0; k < numKnobs; ++k)
    {
        const auto& spec = knobSpecs[k];
        // A missing property falls back to the table default. For example, no "A1_e0" gives Offset
        // 0.5.
        const auto v = state.getProperty (juce::String (spec.head) + "0", spec.defaultValue).toString();
        knobs[(size_t) k].initKnobUnit (v.getFloatValue());
    }
}

void Filter_SvfPanel::initall()
{
    for (int k = 0; k < numKnobs; ++k)
        knobs[(size_t) k].initKnobUnit (knobSpecs[k].defaultValue);
    ctrlPanel.initall();
}

void Filter_SvfPanel::updateDisp()
{
    // This only marks the curve as stale; it is redrawn on the display's next redraw tick.
    display.forceToRepaint();
}

void Filter_SvfPanel::checkModListenerState()
{
    for (auto& knob : knobs)
        for (auto& slot : knob.modKnobs)
            slot.setListenerIfNotYet();
}

void Filter_SvfPanel::beginCfResoGesture()
{
    // Both objects are created and reset together, so checking cutoff alone tells whether a
    // gesture is open. A second call while one is open does nothing.
    if (cutoffGesture.has_value())
        return;
    cutoffGesture.emplace (knobs[cutoff].knob);
    resoGesture.emplace (knobs[reso].knob);
}

void Filter_SvfPanel::endCfResoGesture()
{
    // The two are released in the reverse of their creation order.
    resoGesture.reset();
    cutoffGesture.reset();
}

void Filter_SvfPanel::setCfReso (std::pair<float, float> cutoffReso)
{
    // Outside a display press no gesture is open, so one is opened and closed around the two sets.
    // During a drag, the gesture opened in mouseDown spans every update.
    const bool ownGesture = ! cutoffGesture.has_value();
    beginCfResoGesture();
    // Synchronous notification lets the knob's listeners act on the value before the gesture can
    // end.
    knobs[cutoff].knob.setValue (cutoffReso.first, juce::sendNotificationSync);
    knobs[reso].knob.setValue (cutoffReso.second, juce::sendNotificationSync);
    if (ownGesture)
        endCfResoGesture();
}

void Filter_SvfPanel::enablementChanged()
{
    const bool on = isEnabled();
    // The grid and plate are not included, so they stay drawn when the page is disabled.
    display.setEnabled (on);
    ctrlPanel.setEnabled (on);
    for (auto& knob : knobs)
        knob.setEnabled (on);
}

void Filter_SvfPanel::resized()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), W = b.getWidth(), H = b.getHeight();

    // For example, an 800 x 200 panel gives m = 8, iw = 784 and ih = 198. The left column is then
    // lw = 105, the right column rw = 76 at x = 716, and the middle is mw = 603.
    const int m = juce::jlimit (1, 12, (int) (0.01f * (float) W));
    const int iw = juce::jmax (W - 2 * m, 0), ih = juce::jmax (H - 2, 0);
    const int lw = juce::jmin ((int) (0.135f * (float) iw), iw);
    const int rw = juce::jmin ((int) (0.73f * (float) lw), iw - lw);
    const int rx = x + m + iw - rw;
    const int mw = iw - lw - rw;

    const int p1 = juce::jlimit (1, 10, (int) (0.02f * (float) mw));
    const int mx = x + m + lw + p1;
    const int mw2 = juce::jmax (mw - 2 * p1, 0);

    // The bottom quarter holds the knob row. With ih = 198, bh = 49 and it starts at by = 150,
    // leaving uh = 149 above it.
    const int bh = juce::jmin ((int) (0.25f * (float) ih), ih);
    const int by = y + 1 + ih - bh;
    const int uh = ih - bh;

    const int p2 = juce::jlimit (1, 10, (int) (0.035f * (float) uh));
    // The grid and display share one rectangle, (128, 6, 573, 139) in the example. The display is
    // added after the grid, so it receives the mouse.
    const juce::Rectangle<int> screen (mx + p2, y + 1 + p2, juce::jmax (mw2 - 2 * p2, 0), juce::jmax (uh - 2 * p2, 0));
    grid.setBounds (screen);
    grid.updateBgPath();
    display.setBounds (screen);

    const int g = juce::jmin (juce::jlimit (1, 8, (int) (0.02f * (float) bh)), bh);
    const int rh = bh - g;
    const int p3 = juce::jlimit (1, 12, (int) (0.06f * (float) rh));
    const int kh = juce::jmax (rh - 2 * p3, 0);
    const int ky = by + g + p3;
    const int kw = (int) (0.2f * (float) mw2);
    const int s = (int) (0.03f * (float) mw2);
    // The centring assumes four knobs from cutoff to drive. In the example, kw = 116, s = 17 and
    // the row starts at x = 157.
    const int rowStart = mx + (int) ((float) (mw2 - 4 * kw - 3 * s) * 0.5f);
    for (int k = cutoff; k <= drive; ++k)
        knobs[(size_t) k].setBounds (rowStart + k * (kw + s), ky, kw, kh);

    // The right column is centred in the height above the knob row. With kh = 44: ch = 154, rk =
    // 60, rg = 12, so Smooth sits at y = 12 and Offset at y = 84.
    const int ch = ih - juce::jmin (kh, ih);
    const int rk = (int) (0.395f * (float) ch);
    const int rg = (int) (0.08f * (float) ch);
    const int top = y + 1 + (int) ((float) (ch - 2 * rk - rg) * 0.5f);
    knobs[smooth].setBounds (rx, top, juce::jmax (rw, 0), rk);
    knobs[offset].setBounds (rx, top + rk + rg, juce::jmax (rw, 0), rk);

    const int p4 = juce::jlimit (1, 14, (int) (0.03f * (float) ih));
    // In the example, p4 = 5, so the plate is 105 x 188 at (8, 6) with 4 px corners.
    const int plateH = juce::jmax (ih - 2 * p4, 0);
    juce::Path platePath;
    platePath.addRoundedRectangle ((float) (x + m), (float) (y + 1 + p4), (float) lw, (float) plateH, 4.0f);
    plate.setPath (platePath);
    juce::Path outline;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
        .createStrokedPath (outline, platePath);
    plateOutline.setPath (outline);

    // The option column sits inside the plate with a 6% inset, giving 93 x 176 at (14, 12) in the
    // example.
    const int p5 = (int) (0.06f * (float) lw);
    ctrlPanel.setBounds (x + m + p5, y + 1 + p4 + p5, juce::jmax (lw - 2 * p5, 0), juce::jmax (plateH - 2 * p5, 0));
}
