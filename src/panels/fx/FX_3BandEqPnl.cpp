/*
 * Builds the three-band equaliser panel from a table of eight controls: six slotted band boxes
 * plus a high-pass and a low-pass box. The base panel is handed a factory that makes an
 * Eq3DispPanel over the unit's response record. The constructor then restyles the six band boxes,
 * and layOutControls places them in a grid of three columns and two rows.
 */
#include "panels/fx/FX_3BandEqPnl.h"

#include "data/FxDataHandler.h"
#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/fx/Eq3DispPanel.h"

namespace
{
const auto lowFrequency = UnitValueText::fineFrequencyHz (2.9939342508939846, 3.2208738275308737);
// One value text shared by all three gain boxes.
const auto bandGain = UnitValueText::gainDb (10.0);

const UnitControl controls[] {
    UnitControl::slotted ("c0", "Low Freq", "Sets the cutoff frequency of the lowband", 0.5f, lowFrequency),
    UnitControl::slotted ("d0", "Mid Freq", "Sets the cutoff frequency of the midband", 0.5f,
                          UnitValueText::frequencyHz (3.2190394478448665, 5.393627546352362)),
    UnitControl::slotted ("e0", "Hi Freq", "Sets the cutoff frequency of the highband", 0.5f,
                          UnitValueText::frequencyHz (2.367179862549645, 7.313220387090301)),
    UnitControl::slotted ("f0", "Low Gain", "Sets the gain of the lowband", 0.5f, bandGain).drawnBipolar(),
    UnitControl::slotted ("g0", "Mid Gain", "Sets the gain of the midband", 0.5f, bandGain).drawnBipolar(),
    UnitControl::slotted ("h0", "Hi Gain", "Sets the gain of the highband", 0.5f, bandGain).drawnBipolar(),
    FX_EqPanel::highPassBox ("i0", UnitValueText::highPassCut (20.0, 350.1)),
    FX_EqPanel::lowPassBox ("j0", UnitValueText::lowPassCut (2000.1, 21000.0)),
};

// The band keys in grid order: indices 0 to 2 are the frequencies and 3 to 5 the gains, each run
// going low, mid, high.
const char* const bandKeys[] { "c0", "d0", "e0", "f0", "g0", "h0" };

const FxPanelDescription threeBandEq { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f, 0.65f, 0.6f };
} // namespace

const EqResponseDisplay::Style FX_3BandEqPnl::displayStyle { 2.0f, 0xff3a3a3a, 0xff3c3c3c, 0xff454545, true, false, 1.0, 10.9, 0.04587156 };

const FxPanelDescription& FX_3BandEqPnl::description() { return threeBandEq; }

FX_3BandEqPnl::FX_3BandEqPnl (FxId id, FxDataHandler& data)
    : FX_EqPanel (id, data, threeBandEq, { 0.36f, 0.46f, 0.38f }, "i0", "j0",
                  [&data] (const QoRackUnitPanelBase& owner)
                  {
                      // The display keeps references into this record and its lock, so the data
                      // handler must outlive the display.
                      auto& record = data.threeBandEqData;
                      return std::make_unique<Eq3DispPanel> (displayStyle, owner,
                                                                  EqResponseDisplay::Response { record.response, record.responseLock, record.responseChanged });
                  })
{
    // The band boxes sit on the panel's body: captions to the left, no outline.
    for (const auto* key : bandKeys)
    {
        getCaption (key)->setJustificationType (juce::Justification::centredLeft);
        getValueSlider (key)->getProperties().remove (QoPropKey::outline);
    }
}

FX_3BandEqPnl::~FX_3BandEqPnl() = default;

void FX_3BandEqPnl::layOutControls (juce::Rectangle<int> area)
{
    // Three band columns; frequencies in the upper row, gains in the lower.
    const auto W = area.getWidth(), K = truncPart (area.getHeight(), 0.99f), y0 = area.getY();
    const auto KW = truncMul (W, 0.315f), G = truncMul (W, 0.02f);
    // Centres three columns and two gaps: at 0.315 and 0.02 of the width they take 0.985 of it,
    // leaving about 0.0075 of the width on each side.
    const auto x0 = area.getX() + (int) ((W - 3 * KW - 2 * G) * 0.5);
    // Each column splits into the caption and box width SW and, on its right, a slot strip P of
    // about 0.3 of the column.
    const auto P = truncPart (KW, 0.3f), SW = KW - P;
    // The gap between rows: 3 % of the height, kept between 1 and 8 px and never above K.
    const auto rg = juce::jmin (juce::jlimit (1, 8, truncMul (K, 0.03f)), K);
    const auto K2 = K - rg, U = K2 - truncPart (K2, 0.5f);
    // T, about 0.41 of a row, holds the caption and, under it, the gap tg of 1 to 8 px, at most T.
    const auto T = truncPart (U, 0.41f), tg = juce::jmin (juce::jlimit (1, 8, truncMul (T, 0.1f)), T);
    // The lower row starts after the upper row and the gap, with the gap cut to what K2 leaves
    // below U.
    const auto y1 = y0 + U + juce::jmin (rg, K2 - U);
    for (int i = 0; i < 6; ++i)
    {
        const auto* key = bandKeys[i];
        // i % 3 picks the column and i < 3 the row, so c0 to e0 fill the upper row and f0 to h0
        // the lower.
        const auto x = x0 + (i % 3) * (KW + G), y = i < 3 ? y0 : y1;
        getCaption (key)->setBounds (x, y, SW, T - tg);
        getControl (key)->setBounds (x, y + T, SW, U - T);
        // The slots span the whole row height beside the caption and the box.
        getSlots (key)->setBounds (x + SW, y, P, U);
    }
}
