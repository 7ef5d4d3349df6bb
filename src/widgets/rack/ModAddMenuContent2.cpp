#include "widgets/rack/ModAddMenuContent2.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/AddMenuGrid.h"
#include "widgets/rack/ModAddMenuColumns.h"

namespace
{
using namespace ModAddMenuColumns;
constexpr AddMenuGrid::Proportions proportions { 0.03f, 0.2f, 0.15f, visibleColumns };
} // namespace

ModAddMenuContent2::ModAddMenuContent2 (int width, int height, juce::Colour, AddComp& menuOwner, const std::array<bool, ModIds::numSources>& available)
    : juce::PopupMenu::CustomComponent (false), idealWidth (width), idealHeight (height), owner (menuOwner)
{
    const auto& t = *theme;
    for (size_t k = 0; k < labels.size(); ++k)
    {
        addAndMakeVisible (labels[k]);
        AddMenuGrid::styleLabel (labels[k], columns[k].label, t.displayBgColor, (t.*columns[k].colour).brighter (0.3f), 0.61f, *labelLook);
    }

    for (const auto& column : columns)
        for (int n = 0; n < column.numButtons; ++n)
        {
            const auto unit = column.firstUnit + n;
            auto& button = buttons[(size_t) unit];
            addAndMakeVisible (button);
            AddMenuGrid::styleButton (button, juce::String (n + 1), t.displayBgColor, t.*column.colour, 1.1f, 0.7f, available[(size_t) unit], *buttonLook);
            button.onClick = [this, unit]
            {
                owner.resultFromCallOut (unit);
                triggerMenuItem();
            };
        }
}

ModAddMenuContent2::~ModAddMenuContent2()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void ModAddMenuContent2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void ModAddMenuContent2::resized()
{
    const auto layout = AddMenuGrid::compute (getWidth(), getHeight(), proportions);
    const auto innerWidth = juce::jmax (getWidth() - 2 * layout.margin, 0);
    for (int k = 0; k < numColumns; ++k)
    {
        const auto label = layout.label (k, innerWidth, visibleColumns);
        labels[(size_t) k].setBounds (label);
        for (int n = 0; n < columns[k].numButtons; ++n)
            buttons[(size_t) (columns[k].firstUnit + n)].setBounds (layout.button (label, n));
    }
}
