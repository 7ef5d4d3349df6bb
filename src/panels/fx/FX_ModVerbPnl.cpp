/*
 * Builds the modulated reverb's panel from a description and adds a side column: a
 * modulation-position button captioned "Mod Pos" over rate and depth knobs. The constructor adopts
 * the button into the "m0" slot. `bindOwnControl` attaches the button to its parameter after the
 * base has bound the row. `layOutSide` places the caption and button, then the two knobs. A dark
 * separator is the rearmost child.
 */
#include "panels/fx/FX_ModVerbPnl.h"

#include "foundation/QoLayoutMath.h"

namespace
{
constexpr juce::uint32 boxCaptionColour = 0xff222222, knobCaptionColour = 0xff4e4e4e, captionText = 0xffd0d0d0;
} // namespace

const FxPanelDescription& FX_ModVerbPnl::description()
{
    // Function-local statics are built on the first call and then shared by every panel. The
    // constructor itself calls `description()` to hand the table to the base.
    static const auto rows = sectionWith ({
        UnitControl::own ("m0", "", 0.0f, 0.0, 1.0, 1.0).captionedAs ("Mod Pos").withCaption (boxCaptionColour, captionText, 0.79f),
        // 0.05 Hz to 5 Hz.
        UnitControl::knob ("n0", "ModRate", "Sets the modulation speed", 0.3f, UnitValueText::rateHz (5.703782474656201, 1.6588628762541806, 5.0))
            .withCaption (knobCaptionColour, captionText, 0.83f),
        UnitControl::knob ("o0", "ModDep", "Sets the modulation depth", 0.3f, UnitValueText::percent()).withCaption (knobCaptionColour, captionText, 0.83f),
    });
    static const auto modVerb = FxPanelDescription { 0.8f, rows, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
    return modVerb;
}

FX_ModVerbPnl::FX_ModVerbPnl (FxId id, FxDataHandler& data) : FX_ReverbPanelBase (id, data, description(), { 0.55f, 0.24f, 0.62f, false, 0.3f, true })
{
    addAndMakeVisible (separator);
    // Sent to the back and made transparent to clicks, the separator paints behind the controls
    // and never takes their mouse events.
    separator.toBack();
    separator.setInterceptsMouseClicks (false, false);
    separator.setFill (juce::Colour (0xff080808));

    adopt ("m0", modPosition);
    getValueSlider ("n0")->setName ("Mod Rate");
    getValueSlider ("o0")->setName ("Mod Depth");
}

void FX_ModVerbPnl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    FX_ReverbPanelBase::bindOwnControl (row, attacher);
    // Only the "m0" row drives the position button; any other own row gets just the base binding.
    if (juce::String (row.key) == "m0")
        modPosition.prepareParams (unitTree, attacher, paramId (row.key).toString());
}

void FX_ModVerbPnl::layOutSide (juce::Rectangle<int> box, int t, const KnobRows& rows)
{
    // Worked example for a 100 by 100 box with t = 50: M is the box inset by 4, so 92 by 92. The
    // caption takes the top 42 px, a gap of 5 px follows, and the button gets the remaining 45 px.
    // The caption's horizontal inset, truncMul(92, 0.01), is 0.
    const auto M = box.reduced (truncMul (t, 0.08f));
    auto rest = M;
    const auto caption = rest.removeFromTop (truncMul (M.getHeight(), 0.46f));
    getCaption ("m0")->setBounds (caption.reduced (truncMul (M.getWidth(), 0.01f), 0));
    rest.removeFromTop (truncMul (caption.getHeight(), 0.12f));
    modPosition.setBounds (rest);

    // The two knobs use the whole box with the rows' y positions, each caption height added to its
    // row top.
    placeSideKnob ("n0", box, rows.y1, rows.y1 + rows.caption1, rows);
    placeSideKnob ("o0", box, rows.y2, rows.y2 + rows.caption2, rows);
}
