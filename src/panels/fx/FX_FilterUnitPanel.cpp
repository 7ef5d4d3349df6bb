/*
 * Builds the body shared by the filter panels. The constructor stacks a background path that takes
 * no clicks behind the response display, routes each handle move into the subclass's setCfReso,
 * and hands the mode button to the table as the "f0" control. layOutBody splits the inner area
 * from top to bottom into the display, the type band and a row of knob columns. It collects the
 * rounded boxes of the display and the band into one path for bgPath. Subclasses reshape the band
 * through layOutTypeBand and set knobs through setKnob.
 */
#include "panels/fx/FX_FilterUnitPanel.h"

#include "foundation/QoLayoutMath.h"

FX_FilterUnitPanel::FX_FilterUnitPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panel, FxFilterDispPanel::Kind kind,
                                        std::unique_ptr<FxFilterModeButton> selector)
    : FX_TablePanel (id, data, panel), modeButton (std::move (selector)), filterDisp (kind, data)
{
    bgPath.setFill (colorTheme->displayBgColor);
    // Neither the background nor any child of it takes clicks.
    bgPath.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bgPath);
    // toBack puts the boxes behind every control the base class has already added.
    bgPath.toBack();
    addAndMakeVisible (filterDisp);
    // One move of the handle sets both of its values in one undo step.
    filterDisp.onHandleMoved = [this] (float frequency, float second)
    {
        const QoUndoSteps::ScopedStep step (undoSteps);
        setCfReso ({ frequency, second });
    };
    adopt ("f0", *modeButton);
}

FX_FilterUnitPanel::~FX_FilterUnitPanel() = default;

void FX_FilterUnitPanel::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    // The mode button binds its own parameter, whose id comes from the row's key, against the unit
    // tree.
    modeButton->prepareParams (unitTree, attacher, paramId (row.key).toString());
}

void FX_FilterUnitPanel::powerChanged (bool on) { filterDisp.setVisible (on); }

void FX_FilterUnitPanel::setKnob (const char* key, float value)
{
    // Unknown keys and rows without a knob are ignored.
    if (const auto* b = find (key); b != nullptr && b->knob != nullptr)
        b->knob->setKnobVal (0, value);
}

void FX_FilterUnitPanel::layOutTypeBand (juce::Rectangle<int> box, int, juce::Path& boxes)
{
    boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    // The inset is 13% of the band's height, held to 1..8 px, so very thin or very tall bands keep
    // a sensible margin.
    modeButton->setBounds (box.reduced (juce::jlimit (1, 8, truncMul (box.getHeight(), 0.13f))));
}

void FX_FilterUnitPanel::layOutBody (juce::Rectangle<int> inner)
{
    const auto x1 = inner.getX(), y1 = inner.getY(), w = inner.getWidth(), h = inner.getHeight();

    // The display gets about 41.5% of the height, less a small gap. The band's height t is 43% of
    // the display's height and the gap g is a quarter of t; each is capped by the height still
    // left, so neither runs past the bottom.
    const auto d = truncPart (h, 0.415f);
    const auto d1 = d - truncGap (d, 0.05f);
    const juce::Rectangle<int> displayBox (x1, y1, w, d1);
    filterDisp.setBounds (displayBox.reduced (1));

    const auto t = juce::jmin (h - d, truncMul (d1, 0.43f));
    const auto g = juce::jmin (h - d - t, truncMul (t, 0.25f));

    juce::Path boxes;
    boxes.addRoundedRectangle (displayBox.toFloat(), 2.0f);
    layOutTypeBand ({ x1, y1 + d, w, t }, d1, boxes);
    bgPath.setPath (boxes);

    const auto yk = y1 + d + t + g;
    const auto kh = truncPart (h - d - t - g, 0.99f);
    const auto cw = truncMul (w, 0.31f), cg = truncMul (w, 0.033f);
    const auto ch = truncPart (kh, 0.28f);
    // Three columns of width cw with two gaps of cg are centred in w. For example, w = 300 with cw
    // = 93 and cg = 9 starts the row (300 - 279 - 18) / 2 = 1.5, cut to 1 px, from the left.
    auto x = x1 + (int) ((w - 3 * cw - 2 * cg) * 0.5);
    for (const auto& b : built)
    {
        // Rows without a knob, such as the own control, take no column.
        if (b.knob == nullptr)
            continue;
        // The caption sits above its knob, shortened by a gap of 10% of ch.
        b.caption->setBounds (x, yk, cw, ch - truncGap (ch, 0.1f));
        b.knob->setBounds (x, yk + ch, cw, kh - ch);
        x += cw + cg;
    }
}
