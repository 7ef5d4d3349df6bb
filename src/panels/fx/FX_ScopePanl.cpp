/*
 * Puts the triggered display over most of the body, above a strip with the source selector and a
 * zoom box. The table holds both rows: the source is an own row that the constructor adopts the
 * selector into and bindOwnControl binds. The zoom box's value is listened to, so each change
 * reaches the display's vertical zoom. Turning the power off hides the display.
 */
#include "panels/fx/FX_ScopePanl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"

#include <cmath>

namespace
{
constexpr const char* sourceTooltip = "Selects the source signal";
const QoSelectorButtons::Choice sources[] { { "L", sourceTooltip }, { "R", sourceTooltip } };

// x0 to x4, the hundredths cut.
juce::String zoomText (double v) { return "x" + juce::String (std::floor (100.0 * v) * 0.01); }

constexpr UnitControl controls[] {
    // The range 0 to 1 in steps of 1 gives one value per choice, L then R.
    UnitControl::own ("c0", sourceTooltip, 0.0f, 0.0, 1.0, 1.0),
    UnitControl::numbox ("d0", "Zoom", "Sets the zoom factor", 1.0f, UnitValueText::custom (zoomText))
        .withRange (0.0, 4.0, 0.0)
        .withCaption (0xff4e4e4e, 0xffd0d0d0, 0.7f)
        .withFontSize (0.6f),
};

const FxPanelDescription scope { 0.85f, controls, FxPanelDescription::Layout::own };
} // namespace

const FxPanelDescription& FX_ScopePanl::description() { return scope; }

FX_ScopePanl::FX_ScopePanl (FxId id, FxDataHandler& data, AudioFifo& fifo)
    : FX_TablePanel (id, data, scope), sourceSelector (sources, (int) std::size (sources), 0.9f, 0.49f, false), display (fifo)
{
    addAndMakeVisible (display);
    adopt ("c0", sourceSelector);
    // The zoom box is a plain box, without the outline of the others.
    getValueSlider ("d0")->getProperties().remove (QoPropKey::outline);
    getCaption ("d0")->setJustificationType (juce::Justification::centredLeft);
    // The scope has no lane.
    ctrlSeqTarget.setVisible (false);
    // Binding the box tells the display its stored zoom.
    zoomValue().addListener (this);
}

FX_ScopePanl::~FX_ScopePanl() { zoomValue().removeListener (this); }

juce::Value& FX_ScopePanl::zoomValue() const { return getValueSlider ("d0")->getValueObject(); }

void FX_ScopePanl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    sourceSelector.prepareParams (unitTree, attacher, paramId (row.key).toString(), row.defaultValue);
}

void FX_ScopePanl::valueChanged (juce::Value& value)
{
    // Only the zoom box's value is handled here; every other value goes on to the base.
    if (value.refersToSameSourceAs (zoomValue()))
        display.setVerticalZoomFactor ((float) (double) value.getValue());
    else
        FX_TablePanel::valueChanged (value);
}

void FX_ScopePanl::powerChanged (bool on) { display.setVisible (on); }

void FX_ScopePanl::layOutBody (juce::Rectangle<int> inner)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    // The bottom 19.5% of the height is the control strip, and 24% of the strip is a gap above the
    // controls. With H = 200, the display is about 161 tall and the controls about 30. The
    // selector takes 27% of the width at the left, and the zoom group takes 70% of the rest at the
    // right edge.
    const auto strip = juce::jmin (H, truncMul (H, 0.195f));
    display.setBounds (X, Y, W, H - strip);

    const auto g = juce::jmax (1, truncMul (strip, 0.1f));
    const auto W2 = juce::jmax (0, W - 2 * g), X2 = X + g;
    const auto top = juce::jmin (strip, truncMul (strip, 0.24f));
    const auto y = Y + H - strip + top, h = strip - top;
    const auto sw = juce::jmin (W2, truncMul (W2, 0.27f));
    sourceSelector.setBounds (X2, y, sw, h);

    const auto rest = W2 - sw;
    const auto zw = juce::jmin (rest, truncMul (rest, 0.7f));
    const auto zx = X2 + W2 - zw;
    const auto lw = juce::jmin (zw, truncMul (zw, 0.45f));
    getCaption ("d0")->setBounds (zx, y, lw - juce::jmin (lw, truncMul (lw, 0.2f)), h);
    getControl ("d0")->setBounds (zx + lw, y, zw - lw, h);
}
