/*
 * Places a table panel's controls into the cells of an FX_DisplayStripLayout and paints the dark
 * ground of the display and strip boxes behind them. Each layout pass fills the cells first, then
 * sets the ground's path, then hands the same layout to the subclass's layOutDisplay.
 */
#include "panels/fx/FX_DisplayStripPanel.h"

FX_DisplayStripPanel::FX_DisplayStripPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription,
                                            const FX_DisplayStripLayout::Shape& stripShape)
    : FX_TablePanel (id, data, panelDescription), shape (stripShape)
{
    background.setFill (colorTheme->displayBgColor);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
    // Sent to the back, the ground stays under every control the base panel adds.
    background.toBack();
}

void FX_DisplayStripPanel::layOutBody (juce::Rectangle<int> inner)
{
    const FX_DisplayStripLayout layout (inner, shape);
    size_t knob = 0;
    int numbox = 0;
    for (const auto& b : built)
    {
        if (b.selector != nullptr)
            b.selector->setBounds (layout.selector);
        const FX_DisplayStripLayout::Captioned* place = nullptr;
        // Knobs fill the knob cells in table order. Only the first two number boxes are placed,
        // high-pass first. Any other entry keeps its bounds, apart from the selector set above.
        if (b.knob != nullptr && knob < layout.knobs.size())
            place = &layout.knobs[knob++];
        else if (b.numbox != nullptr && numbox < 2)
            place = numbox++ == 0 ? &layout.highPass : &layout.lowPass;
        if (place == nullptr)
            continue;
        b.caption->setBounds (place->caption);
        b.control()->setBounds (place->control);
    }
    // The subclass runs last, so it can rely on every control already having its place.
    background.setPath (layout.boxes());
    layOutDisplay (layout);
}
