/*
 * Hosts a stroked curve and a grey centre cross in the display strip. A derived panel supplies the
 * points through makeCurve, and createShapePath fits and strokes them whenever the display is laid
 * out or the derived panel asks.
 */
#include "panels/fx/FX_CurveDisplayPanel.h"

#include "panels/fx/FxCurvePaths.h"

FX_CurveDisplayPanel::FX_CurveDisplayPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription,
                                            const FX_DisplayStripLayout::Shape& stripShape)
    : FX_DisplayStripPanel (id, data, panelDescription, stripShape)
{
    grid.setFill (juce::Colour (0xff606060));
    curve.setFill (juce::Colour (0xffc0c0c0));
    // The display lies under every control, on its dark ground.
    for (auto* path : { &curve, &grid })
    {
        addAndMakeVisible (*path);
        path->setInterceptsMouseClicks (false, false);
        // Each toBack puts the item behind the ones before it, so from back to front the order
        // ends as background, grid, curve, then the controls.
        path->toBack();
    }
    background.toBack();
}

void FX_CurveDisplayPanel::enablementChanged() { curve.setVisible (isEnabled()); }

void FX_CurveDisplayPanel::powerChanged (bool on) { curve.setVisible (on); }

void FX_CurveDisplayPanel::layOutDisplay (const FX_DisplayStripLayout& layout)
{
    display = layout.displayArea().toFloat();
    grid.setPath (layout.centreCross());
    createShapePath();
}

void FX_CurveDisplayPanel::createShapePath()
{
    const auto w = display.getWidth(), h = display.getHeight();
    if (juce::jmax (w - 2.0f, 0.0f) <= 0.0f || ! isEnabled())
        return;
    auto path = makeCurve (display);
    // The box keeps 1 px free on each side and 11% of the height free above and below.
    const juce::Rectangle<float> box { display.getX() + 1.0f, display.getY() + 0.11f * h, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 0.22f * h, 0.0f) };
    if (! FxCurvePaths::fitInto (path, box))
        return;
    // The stroke is turned into an outline because the DrawablePath fills its path rather than
    // stroking it.
    const juce::PathStrokeType stroke (FxCurvePaths::thicknessFor (box.getHeight()), juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    curve.setPath (FxCurvePaths::outline (path, stroke));
}
