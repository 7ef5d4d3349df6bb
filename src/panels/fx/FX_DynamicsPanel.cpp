/*
 * Shared ground of the compressor's and the gate's panels. The constructor sets up the captions,
 * the dark boxes and the dynamics display, all under the controls. prepareParams binds two Values
 * to the threshold and ratio sliders, so the curve follows changes that bypass the sliders'
 * callbacks. A delayed first redraw follows. Subclasses lay out their bodies with innerArea,
 * placeBoxes, knobCells and placeKnob, and the display hides while the unit is off.
 */
#include "panels/fx/FX_DynamicsPanel.h"

#include "foundation/QoLayoutMath.h"

#include <tuple>

FX_DynamicsPanel::FX_DynamicsPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, DynamicsDispPanel::Shape shape,
                                    DynamicsDispPanel::Meter meter, const char* attackKey, const char* releaseKey)
    : FX_TablePanel (id, data, panelDescription), timeKeys { attackKey, releaseKey }, display (shape, *this, meter)
{
    for (const auto* key : timeKeys)
        getCaption (key)->setJustificationType (juce::Justification::centredLeft);
    boxes.setFill (colorTheme->displayBgColor);
    boxes.setInterceptsMouseClicks (false, false);
    // Both lie under the controls.
    for (auto* child : std::initializer_list<juce::Component*> { &display, &boxes })
    {
        addAndMakeVisible (*child);
        // Each child goes to the back in turn, so the boxes end up behind the display, and both
        // sit under the controls.
        child->toBack();
    }
    // These callbacks cover direct edits; the Values bound in prepareParams cover everything else.
    for (const auto* key : { "c0", "d0" })
        getValueSlider (key)->onValueChange = [this] { redrawCurve(); };
}

FX_DynamicsPanel::~FX_DynamicsPanel()
{
    // follower is declared after the Values, so it is destroyed first; removing it here keeps the
    // Values from holding a dead listener while they are destroyed.
    thresholdValue.removeListener (&follower);
    ratioValue.removeListener (&follower);
}

void FX_DynamicsPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_TablePanel::prepareParams (rackTree, attacher);
    // An undo, a preset or a load moves the knobs without their callbacks.
    thresholdValue.referTo (getValueSlider ("c0")->getValueObject());
    ratioValue.referTo (getValueSlider ("d0")->getValueObject());
    thresholdValue.addListener (&follower);
    ratioValue.addListener (&follower);
    // The first curve is drawn after the delay. If the panel is deleted before then, the
    // SafePointer turns null and the call is skipped.
    juce::Timer::callAfterDelay (firstCurveDelayMs,
                                 [safe = juce::Component::SafePointer<FX_DynamicsPanel> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->redrawCurve();
                                 });
}

// The curve reads the sliders themselves, so callbacks and Value changes draw the same thing.
void FX_DynamicsPanel::redrawCurve() { display.setThreshAndRatio ((float) getValueSlider ("c0")->getValue(), (float) getValueSlider ("d0")->getValue()); }

void FX_DynamicsPanel::powerChanged (bool on) { display.setVisible (on); }

juce::Rectangle<int> FX_DynamicsPanel::innerArea() const
{
    const auto body = getBodyArea();
    // For a body 400 pixels high, the sides lose 4 pixels and the top and bottom lose 12 each.
    const auto side = juce::jlimit (1, 12, truncMul (body.getHeight(), 0.01f));
    const auto topBottom = juce::jlimit (1, 12, truncMul (body.getHeight(), 0.03f));
    return { body.getX() + side, body.getY() + topBottom, juce::jmax (body.getWidth() - 2 * side, 0), juce::jmax (body.getHeight() - 2 * topBottom, 0) };
}

void FX_DynamicsPanel::placeBoxes (juce::Rectangle<int> displayBox, juce::Rectangle<int> timesBox, int sideInset)
{
    juce::Path path;
    path.addRoundedRectangle (displayBox.toFloat(), 2.0f);
    path.addRoundedRectangle (timesBox.toFloat(), 2.0f);
    boxes.setPath (path);
    // The display sits inside its box, inset by 1 % of the box's height held to 1..6 pixels.
    display.setBounds (displayBox.reduced (juce::jlimit (1, 6, truncMul (displayBox.getHeight(), 0.01f))));

    // Attack on the left, release right-aligned, each caption over its number box.
    auto inner = timesBox.reduced (sideInset, truncMul (timesBox.getHeight(), 0.105f));
    // A second inset of at least one pixel on every side.
    inner = inner.reduced (juce::jmax (truncMul (inner.getHeight(), 0.035f), 1));
    const auto column = truncPart (inner.getWidth(), 0.465f);
    const auto row = truncPart (inner.getHeight(), 0.47f);
    // The caption is shorter than its row by a gap of 10 % of the row, held to 1..8 pixels, and
    // the box starts a full row down.
    const auto captionHeight = row - juce::jmin (row, juce::jlimit (1, 8, truncMul (row, 0.1f)));
    // The release column is capped at the width left after attack, so the two never overlap.
    const auto releaseWidth = juce::jmin (column, inner.getWidth() - column);
    const std::tuple<const char*, int, int> columns[] { { timeKeys[0], inner.getX(), column }, { timeKeys[1], inner.getRight() - releaseWidth, releaseWidth } };
    for (const auto& [key, x, width] : columns)
    {
        getCaption (key)->setBounds (x, inner.getY(), width, captionHeight);
        getControl (key)->setBounds (x, inner.getY() + row, width, inner.getHeight() - row);
    }
}

FX_DynamicsPanel::KnobCells FX_DynamicsPanel::knobCells (int innerHeight, int innerTop)
{
    // For innerHeight 154, b = 150 and cells are 58 high, with a caption of 16 and a gap of 1.
    // firstTop is innerTop + 3, since (150 - 3 * 49) / 2 truncates to 1. secondTop is firstTop +
    // 63.
    const auto b = juce::jmax (innerHeight - 4, 0);
    KnobCells cells {};
    cells.height = juce::jmax (truncMul (b, 0.39f), 0);
    cells.caption = juce::jmin (truncMul (cells.height, 0.29f), cells.height);
    cells.captionGap = juce::jmin (cells.caption, juce::jlimit (1, 8, truncMul (cells.caption, 0.1f)));
    cells.firstTop = innerTop + 2 + (int) (0.5f * (float) (b - 3 * truncMul (b, 0.33f)));
    cells.secondTop = cells.firstTop + cells.height + truncMul (cells.height, 0.1f);
    return cells;
}

void FX_DynamicsPanel::placeKnob (const char* key, int x, int top, int width, const KnobCells& cells)
{
    // The caption ends captionGap short of the control, which starts one full caption height below
    // top.
    getCaption (key)->setBounds (x, top, width, cells.caption - cells.captionGap);
    getControl (key)->setBounds (x, top + cells.caption, width, cells.height - cells.caption);
}
