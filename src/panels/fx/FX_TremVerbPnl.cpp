/*
 * Builds the tremolo reverb's panel from a static control table and wires the panel's own widgets
 * into it. description() makes the table once. The constructor styles the Pre/Post switch, the
 * clock type and the sync toggle, and puts each one in its row with adopt(). bindOwnControl then
 * attaches each of these widgets to its parameter when the base binds that row. prepareParams lets
 * the base bind every control before it attaches tempoSync. handleCommandMessage offers each
 * command to tempoSync first, and layOutSide places the tremolo column beside the reverb section.
 */
#include "panels/fx/FX_TremVerbPnl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

namespace
{
constexpr juce::uint32 boxCaptionColour = 0xff222222, knobCaptionColour = 0xff4e4e4e, captionText = 0xffd0d0d0;
constexpr const char* tooltip = "Tremolo effect will be applied into pre or post reverb process";
// These are nine labels for the p0 knob's steps 0 to 8. Its default of 4 shows "1/4".
const char* const divisions[] { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
} // namespace

const FxPanelDescription& FX_TremVerbPnl::description()
{
    // This is a function-local static, so the table is built on the first call and every later
    // description() call returns the same rows. m0, q0 and r0 are own rows: the constructor adopts
    // their widgets and bindOwnControl binds them.
    static const auto rows = sectionWith ({
        UnitControl::own ("m0", "", 0.0f, 0.0, 1.0, 1.0).captionedAs ("Tremolo").withCaption (boxCaptionColour, captionText, 0.65f),
        UnitControl::own ("q0", "BPM sync", 0.0f, 0.0, 1.0, 1.0),
        UnitControl::own ("r0", "", 0.0f, 0.0, 2.0, 1.0),
        // 0.05 Hz to 20 Hz.
        UnitControl::knob ("n0", "Rate", "Sets the tremolo speed", 0.5f, UnitValueText::rateHz (4.564348191467836, 21.010526315789473, 5.0))
            .withCaption (knobCaptionColour, captionText, 0.83f),
        UnitControl::knob ("o0", "Depth", "Sets the tremolo depth", 0.5f, UnitValueText::percent()).withCaption (knobCaptionColour, captionText, 0.83f),
        // The synced rate's modulation is part of the sound: presets set its slots.
        UnitControl::knob ("p0", "Rate", "Sets the tremolo speed", 4.0f, UnitValueText::division (divisions))
            .withRange (0.0, 8.0, 1.0)
            .withCaption (knobCaptionColour, captionText, 0.83f)
            .slotsLoadFromPresets(),
    });
    // The description is static too, so the returned reference stays valid for every panel.
    static const auto tremVerb = FxPanelDescription { 0.8f, rows, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
    return tremVerb;
}

// tempoSync is declared after syncToggle and clockType, so both exist when it takes references to
// them. The n0 and p0 controls it uses are ones the base has already built from the table.
FX_TremVerbPnl::FX_TremVerbPnl (FxId id, FxDataHandler& data)
    : FX_ReverbPanelBase (id, data, description(), { 0.55f, 0.24f, 0.62f, false, 0.3f, true }),
      tempoSync ({ syncToggle, *getControl ("n0"), *getControl ("p0"), *getValueSlider ("p0"), clockType }, description().controls.find ("p0")->text)
{
    const auto& t = *colorTheme;
    addAndMakeVisible (separator);
    // The separator is sent behind its siblings and ignores clicks, so the controls drawn over it
    // still get the mouse.
    separator.toBack();
    separator.setInterceptsMouseClicks (false, false);
    separator.setFill (juce::Colour (0xff080808));

    prePost.setButtonText ("Pre", "Post");
    prePost.setToolTip (tooltip, tooltip);
    adopt ("m0", prePost);
    // The clock type widget takes the r0 row's place. Its parameter runs 0 to 2 in steps of 1.
    adopt ("r0", clockType);

    getValueSlider ("n0")->setName ("Mod Rate");
    getValueSlider ("o0")->setName ("Mod Depth");
    getValueSlider ("p0")->setName ("Mod S-Rate");
    // One "Rate" caption serves both rate knobs.
    getCaption ("p0")->setVisible (false);

    // The destructor resets this look to nullptr before syncLook, the shared pointer that holds
    // it, is released.
    syncToggle.setLookAndFeel (syncLook);
    syncToggle.setClickingTogglesState (true);
    syncToggle.setTooltip (getDescription().controls.find ("q0")->tooltip);
    syncToggle.getProperties().set (QoPropKey::svgName, "sync");
    QoLookProps::writeColour (syncToggle, QoPropKey::outlineColor, t.selectorOnColor.darker (0.5f));
    syncToggle.setColour (juce::TextButton::buttonOnColourId, t.selectorOnColor);
    syncToggle.setColour (juce::TextButton::buttonColourId, t.displayBgColor);
    syncToggle.setColour (juce::TextButton::textColourOffId, t.selectorTextOffColor.darker (0.2f));
    syncToggle.setColour (juce::TextButton::textColourOnId, t.selectorTextOnColor);
    // The toggle is adopted only after its look, tooltip and colours are set.
    adopt ("q0", syncToggle);
}

FX_TremVerbPnl::~FX_TremVerbPnl() { syncToggle.setLookAndFeel (nullptr); }

// The base binds the row first. Then the three own keys each go to their own widget. q0 starts off
// because its default value is 0.
void FX_TremVerbPnl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    FX_ReverbPanelBase::bindOwnControl (row, attacher);
    const juce::String key (row.key);
    auto id = paramId (key);
    if (key == "m0")
        prePost.prepareParams (unitTree, attacher, id.toString());
    else if (key == "q0")
        attacher.attachToButton (unitTree, id, row.defaultValue != 0.0f, syncToggle, true);
    else if (key == "r0")
        clockType.prepareParams (unitTree, attacher, id.toString(), row.defaultValue);
}

void FX_TremVerbPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    FX_ReverbPanelBase::prepareParams (rackTree, attacher);
    // This runs only after the base has bound every control.
    tempoSync.attach();
}

void FX_TremVerbPnl::handleCommandMessage (int commandId)
{
    // handleCommand returns true when it consumed the command. Only unclaimed commands reach the
    // base.
    if (! tempoSync.handleCommand (commandId))
        FX_ReverbPanelBase::handleCommandMessage (commandId);
}

void FX_TremVerbPnl::layOutSide (juce::Rectangle<int> box, int t, const KnobRows& rows)
{
    // The column is inset by 8% of the strip height. A 100-pixel-high M gives the Pre/Post row 46
    // pixels and leaves 54 for the sync row.
    const auto M = box.reduced (truncMul (t, 0.08f));
    const auto hu = juce::jmin (M.getHeight(), truncMul (M.getHeight(), 0.46f));
    const auto j = truncMul (M.getWidth(), 0.01f);
    const auto wi = M.getWidth() - 2 * j;
    // The Pre/Post switch takes the right 52% of the inner width. The m0 caption fills what is
    // left, less one pixel, and never goes below zero.
    const auto wsel = juce::jmin (wi, truncMul (wi, 0.52f));
    prePost.setBounds (M.getX() + j + wi - wsel, M.getY(), wsel, hu);
    getCaption ("m0")->setBounds (M.getX() + j, M.getY(), juce::jmax (wi - wsel - 1, 0), hu);

    auto hl = M.getHeight() - hu;
    // The gap is a tenth of the lower height, but at least 1 pixel and never more than that
    // height.
    const auto gap = juce::jmin (juce::jmax (truncMul (hl, 0.1f), 1), hl);
    hl -= gap;
    const auto yl = M.getY() + hu + gap;
    // The sync toggle sits in a square of 90% of the lower height, capped by the width, and is
    // inset by a tenth of that square on each side.
    const auto z = juce::jmin (M.getWidth(), truncMul (hl, 0.9f));
    const auto b = truncMul (z, 0.1f);
    syncToggle.setBounds (M.getX() + b, yl + b, juce::jmax (z - 2 * b, 0), juce::jmax (hl - 2 * b, 0));
    // Capping clockGap at M.getWidth() - z keeps the clock type's width from going negative.
    const auto clockGap = juce::jmin (M.getWidth() - z, truncMul (hl, 0.12f));
    const auto c = truncMul (hl, 0.14f);
    clockType.setBounds (M.getX() + z + clockGap, yl + c, M.getWidth() - z - clockGap, juce::jmax (hl - 2 * c, 0));

    // Both rate knobs get the same spot. tempoSync decides which of the two shows.
    for (const auto* key : { "n0", "p0" })
        placeSideKnob (key, box, rows.y1, rows.y1 + rows.caption1, rows);
    placeSideKnob ("o0", box, rows.y2, rows.y2 + rows.caption2, rows);
}
