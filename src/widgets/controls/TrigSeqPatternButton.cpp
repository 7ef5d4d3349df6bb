/*
 * Builds the twelve snapshot buttons "A" to "L" as two rows of six joined buttons, each created by
 * the base through a factory as a snapshot button that knows its index. Each button shares one
 * look and carries its font size, corner factor and colours as properties. The layout centres the
 * six columns and splits the height between the rows.
 */
#include "widgets/controls/TrigSeqPatternButton.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/controls/SnapButtonBase.h"

namespace
{
constexpr const char* tooltip = "Changes the pattern snapshots";
constexpr QoTimedSelector::Choice choices[TrigSeqPatternButton::numButtons] {
    { "A", tooltip }, { "B", tooltip }, { "C", tooltip }, { "D", tooltip }, { "E", tooltip }, { "F", tooltip },
    { "G", tooltip }, { "H", tooltip }, { "I", tooltip }, { "J", tooltip }, { "K", tooltip }, { "L", tooltip },
};
// Each button's index names a snapshot, so the counts must match.
static_assert (TrigSeqPatternButton::numButtons == SnapButtonBase::numSnapshots);

// Joins a button to its row neighbours and to the other row: index 7 (column 1, lower row) joins
// left, right and top; index 5 (last column, top row) joins left and bottom.
int edgesFor (int i)
{
    using B = juce::Button;
    const int column = i % TrigSeqPatternButton::numColumns;
    const bool topRow = i < TrigSeqPatternButton::numColumns;
    return (column > 0 ? B::ConnectedOnLeft : 0) | (column < TrigSeqPatternButton::numColumns - 1 ? B::ConnectedOnRight : 0)
        | (topRow ? B::ConnectedOnBottom : B::ConnectedOnTop);
}
} // namespace

TrigSeqPatternButton::TrigSeqPatternButton()
    : QoTimedSelector (choices, numButtons, false, 0.16f, 0.16f, -1, [] (int i) { return std::make_unique<SnapButtonBase> (i); })
{
    fillColour = colorTheme->displayBgColor;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        b.setLookAndFeel (&look.get());
        b.setConnectedEdges (edgesFor (i));
        b.getProperties().set (QoPropKey::fontSize, 0.95);
        b.getProperties().set (QoPropKey::cornerFactor, 2.0);
        QoLookProps::writeColour (b, QoPropKey::bgColor, colorTheme->displayBgColor);
        QoLookProps::writeColour (b, QoPropKey::outlineColor, juce::Colour (0xff606060));
        QoSelectorButtons::setColours (b, colorTheme->filterAccentColor.brighter (0.1f), colorTheme->displayBgColor,
                                       colorTheme->filterAccentColor.darker (0.1f), juce::Colour (0xff121212));
    }
}

// The shared look is a member of this class and dies before the base's buttons, so they let go of
// it first.
TrigSeqPatternButton::~TrigSeqPatternButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void TrigSeqPatternButton::resized()
{
    const auto inner = innerBounds();
    // Each cell takes 16% of the inner width and the six are centred: a width of 200 gives cells
    // of 32, spanning 192, starting 4 pixels in.
    const int cell = (int) ((float) inner.getWidth() * 0.16f);
    const int start = inner.getX() + (int) ((float) (inner.getWidth() - numColumns * cell) * 0.5f);
    // The lower row is placed from the bottom edge: a height of 30 gives two rows of 15, the
    // second starting 15 down.
    const int half = juce::jmin ((int) ((float) inner.getHeight() * 0.5f), inner.getHeight());
    const int rowHeight = inner.getHeight() - half;
    for (int i = 0; i < numButtons; ++i)
    {
        const int y = i < numColumns ? inner.getY() : inner.getY() + inner.getHeight() - half;
        buttons[i]->setBounds (start + (i % numColumns) * cell, y, cell, rowHeight);
    }
}
