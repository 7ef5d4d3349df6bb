/*
 * Shared construction and layout for both modulation add menus. setUp adds a styled label per
 * column and a numbered button per unit, and layOut places them from the same columns table.
 * Buttons are indexed by ModId, so a unit's button sits at its column's firstUnit plus its number
 * minus one.
 */
#include "widgets/rack/ModAddMenuColumns.h"

#include "widgets/rack/AddMenuGrid.h"

namespace ModAddMenuColumns
{
namespace
{
    // Only five columns share the width, so labels of the later columns are placed beyond the
    // visible area.
    constexpr AddMenuGrid::Proportions proportions { 0.03f, 0.2f, 0.15f, visibleColumns };
}

void setUp (juce::Component& menu, Labels& labels, Buttons& buttons, const char* const* labelTexts, float labelFontSize,
            const std::array<bool, ModIds::numSources>& available, juce::LookAndFeel& labelLook, juce::LookAndFeel& buttonLook,
            const std::function<void (ModId)>& onChosen)
{
    const juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    const auto& t = *theme;
    for (size_t k = 0; k < labels.size(); ++k)
    {
        menu.addAndMakeVisible (labels[k]);
        // A non-null labelTexts must hold numColumns entries; null falls back to each column's own
        // name.
        const auto* text = labelTexts != nullptr ? labelTexts[k] : columns[k].label;
        // The member pointer picks the column's theme colour; the label uses it brightened by 0.3,
        // and the buttons use it plain.
        AddMenuGrid::styleLabel (labels[k], text, t.displayBgColor, (t.*columns[k].colour).brighter (0.3f), labelFontSize, labelLook);
    }
    for (const auto& column : columns)
        for (int n = 0; n < column.numButtons; ++n)
        {
            // A column's units are consecutive ModIds, and button n reads n + 1, so LFO shows 1 to
            // 8; columns with zero buttons add none.
            const auto unit = column.firstUnit + n;
            auto& button = buttons[(size_t) unit];
            menu.addAndMakeVisible (button);
            AddMenuGrid::styleButton (button, juce::String (n + 1), t.displayBgColor, t.*column.colour, 1.1f, 0.7f, available[(size_t) unit], buttonLook);
            // onChosen is copied into each handler, so the caller's function need not outlive
            // setUp.
            button.onClick = [onChosen, unit] { onChosen (unit); };
        }
}

void layOut (Labels& labels, Buttons& buttons, int width, int height)
{
    const auto layout = AddMenuGrid::compute (width, height, proportions);
    const auto innerWidth = juce::jmax (width - 2 * layout.margin, 0);
    // Labels of all ten columns get bounds, with row n of a column placed under its label.
    for (int k = 0; k < numColumns; ++k)
    {
        const auto label = layout.label (k, innerWidth, visibleColumns);
        labels[(size_t) k].setBounds (label);
        for (int n = 0; n < columns[k].numButtons; ++n)
            buttons[(size_t) (columns[k].firstUnit + n)].setBounds (layout.button (label, n));
    }
}
} // namespace ModAddMenuColumns
