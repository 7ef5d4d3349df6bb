/*
 * Builds the effect filters' type rows. The base class gives every button the shared graphic look
 * and theme colours, and lays them out in one row with a fixed cell share. BiquadModeButton and
 * LadderModeButton only supply their labels, count and share.
 */
#include "widgets/controls/FxFilterModeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr const char* tooltip = "Selects the filter type";
constexpr QoAsyncSelector::Choice biquadTypes[BiquadModeButton::numTypes] {
    { "LP", tooltip }, { "BP", tooltip }, { "HP", tooltip }, { "NOTCH", tooltip }, { "LO", tooltip }, { "BELL", tooltip }, { "HI", tooltip },
};
constexpr QoAsyncSelector::Choice ladderTypes[LadderModeButton::numTypes] { { "LP", tooltip }, { "BP", tooltip }, { "HP", tooltip } };
} // namespace

FxFilterModeButton::FxFilterModeButton (const Choice* choices, int numChoices, float share)
    : QoAsyncSelector (choices, numChoices, juce::sendNotificationAsync), cellShare (share)
{
    const auto& t = *colorTheme;
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        QoLookProps::writeColour (*b, QoPropKey::bgColor, t.displayBgColor);
        QoSelectorButtons::setColours (*b, t.selectorOnColor, t.displayBgColor, t.selectorTextOffColor, t.selectorTextOnColor);
    }
}

// Detaches the look before the member holding it is released, while the base class's buttons still
// exist.
FxFilterModeButton::~FxFilterModeButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void FxFilterModeButton::resized() { layOutRow (cellShare); }

// 7 x 0.1425 fills 0.9975 of the inner width.
BiquadModeButton::BiquadModeButton() : FxFilterModeButton (biquadTypes, numTypes, 0.1425f) {}

LadderModeButton::LadderModeButton() : FxFilterModeButton (ladderTypes, numTypes, 0.32f) {}
