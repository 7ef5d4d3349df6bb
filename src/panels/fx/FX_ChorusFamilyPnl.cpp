/*
 * Lays out a chorus-family panel. The header band gets a dark rounded background and its filter
 * boxes or waveform selector, and the knob grid goes below it. An optional invert toggle is tucked
 * into the end of one knob's caption.
 */
#include "panels/fx/FX_ChorusFamilyPnl.h"

#include "foundation/QoLayoutMath.h"

FX_ChorusFamilyPnl::FX_ChorusFamilyPnl (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, const ChorusFamilyLayout& panelLayout)
    : FX_TablePanel (id, data, panelDescription), layout (panelLayout)
{
    bandBackground.setFill (colorTheme->displayBgColor);
    addAndMakeVisible (bandBackground);
    bandBackground.setInterceptsMouseClicks (false, false);
    // Behind the band's controls.
    bandBackground.toBack();
}

FX_ChorusFamilyPnl::~FX_ChorusFamilyPnl() = default;

void FX_ChorusFamilyPnl::layOutBody (juce::Rectangle<int> body)
{
    const auto band = removeHeaderBand (body);
    juce::Path shape;
    shape.addRoundedRectangle (band.toFloat(), 2.0f);
    bandBackground.setPath (shape);

    const auto t = band.getHeight();
    // The band's controls are inset by sideInset of its height at each side and by 0.15 of it
    // above and below: t = 40 with sideInset 0.25 gives 10 and 6 pixels.
    layOutBand (band.reduced (truncMul (t, layout.sideInset), truncMul (t, 0.15f)));
    layOutKnobRows (body, t, layout.columns);

    if (layout.toggleKey == nullptr)
        return;
    // Example with a 60 × 20 caption: 3 pixels come off its right, the toggle takes the next 21,
    // and the caption keeps 36.
    auto* caption = getCaption (layout.toggleBesideKey);
    auto cell = caption->getBounds();
    cell.removeFromRight (truncMul (cell.getHeight(), 0.15f));
    getControl (layout.toggleKey)->setBounds (cell.removeFromRight (truncMul (cell.getHeight(), 1.05f)));
    caption->setBounds (cell);
}

void FX_ChorusFamilyPnl::layOutBand (juce::Rectangle<int> inner)
{
    const auto h = inner.getHeight(), margin = truncMul (h, 0.18f);
    if (layout.band == ChorusFamilyLayout::Band::twoFilters)
    {
        const auto groupWidth = truncMul (inner.getWidth(), layout.groupWidth);
        placeFilter (layout.leftKey, inner.removeFromLeft (groupWidth).reduced (0, margin));
        placeFilter (layout.rightKey, inner.removeFromRight (groupWidth).reduced (0, margin));
        return;
    }
    // The selector is twice the inner height wide. Half that height is then left empty before the
    // filter group, which takes groupWidth of the remaining width at the right.
    getControl (layout.leftKey)->setBounds (inner.removeFromLeft (truncMul (h, 2.0f)));
    inner.removeFromLeft (truncMul (h, 0.5f));
    placeFilter (layout.rightKey, inner.removeFromRight (truncMul (inner.getWidth(), layout.groupWidth)).reduced (0, margin));
}

void FX_ChorusFamilyPnl::placeFilter (const char* key, juce::Rectangle<int> group)
{
    getCaption (key)->setBounds (group.removeFromLeft (truncMul (group.getWidth(), layout.captionWidth)));
    group.removeFromLeft (1);
    getControl (key)->setBounds (group);
}
