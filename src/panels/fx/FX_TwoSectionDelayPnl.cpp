/*
 * Lays out a delay panel whose body holds, beside the delay section, a second section: a rounded
 * header strip with its label over a two-by-two knob grid. The constructor fills the strip with
 * the theme's display background and sets up the label from the SectionLook. layOutBody takes the
 * area that layOutBesideSecondSection leaves and draws the strip path. It lets the overridable
 * layOutHeader fill the header's inner area and hands the rest to layOutKnobGrid. Derived panels
 * style their header toggles with styleSectionPower.
 */
#include "panels/fx/FX_TwoSectionDelayPnl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
} // namespace

FX_TwoSectionDelayPnl::FX_TwoSectionDelayPnl (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, const SectionLook& sectionLook)
    : FX_DelayPanelBase (id, data, panelDescription), look (sectionLook)
{
    const auto strip = colorTheme->displayBgColor;
    headerPath.setFill (strip);
    addAndMakeVisible (headerPath);
    headerPath.setInterceptsMouseClicks (false, false);
    // The strip is drawn behind the label and the toggles, and clicks pass through it.
    headerPath.toBack();

    addAndMakeVisible (sectionLabel);
    // The destructor resets this look to nullptr.
    sectionLabel.setLookAndFeel (labelLook);
    sectionLabel.setText (look.title, juce::dontSendNotification);
    sectionLabel.setJustificationType (look.titleJustification);
    sectionLabel.setEditable (false, false, false);
    sectionLabel.setColour (juce::Label::backgroundColourId, strip);
    sectionLabel.setColour (juce::Label::textColourId, juce::Colour (0xffb0b0b0));
    QoLookProps::writeColour (sectionLabel, QoPropKey::bgColor, strip);
    sectionLabel.getProperties().set (QoPropKey::fontSize, look.titleFontSize);
    sectionLabel.getProperties().set (QoPropKey::fontFace, "Medium");
}

FX_TwoSectionDelayPnl::~FX_TwoSectionDelayPnl() { sectionLabel.setLookAndFeel (nullptr); }

void FX_TwoSectionDelayPnl::styleSectionPower (juce::TextButton& b)
{
    const auto strip = colorTheme->displayBgColor;
    b.setLookAndFeel (svgButtonLook);
    b.setClickingTogglesState (true);
    b.getProperties().set (QoPropKey::svgName, "power");
    b.getProperties().set (QoPropKey::scale, 0.78);
    // Both backgrounds are the strip colour, so only the icon colour shows the state.
    QoSelectorButtons::setColours (b, strip, strip, strip.brighter (0.2f), juce::Colour (0xffc0c0c0));
}

void FX_TwoSectionDelayPnl::powerChanged (bool on)
{
    FX_DelayPanelBase::powerChanged (on);
    // The section name dims together with the rest of the unit.
    sectionLabel.setEnabled (on);
}

void FX_TwoSectionDelayPnl::layOutBody (juce::Rectangle<int> inner)
{
    auto area = layOutBesideSecondSection (inner);
    // The header band takes 24% of the height. The strip stops e pixels short of the grid, where e
    // is 14% of the band, kept between 1 and 8. For example, a 200-pixel-high area gives a band of
    // about 48 pixels and a gap of about 6.
    const auto T = truncPart (area.getHeight(), 0.24f);
    const auto e = juce::jmin (T, juce::jlimit (1, 8, truncMul (T, 0.14f)));
    const auto strip = area.withHeight (T - e);
    juce::Path box;
    box.addRoundedRectangle (strip.toFloat(), 2.0f);
    headerPath.setPath (box);
    layOutHeader (strip.reduced (truncMul (strip.getHeight(), look.headerInset)));
    layOutKnobGrid (area.withTrimmedTop (T));
}

void FX_TwoSectionDelayPnl::layOutKnobGrid (juce::Rectangle<int> body)
{
    const auto Ws = body.getWidth(), Hb = body.getHeight();
    // Two 45% columns plus a 5% gap fill 95% of the width, and the rest is split evenly on both
    // sides. A width of 200 gives 90-pixel columns, a 10-pixel gap and a left edge 5 pixels in.
    const auto kw = truncMul (Ws, 0.45f), kg = truncMul (Ws, 0.05f);
    const auto left = body.getX() + (int) ((double) (Ws - 2 * kw - kg) * 0.5);
    const auto rT = truncPart (Hb, 0.492f);
    // The top row is about 49.2% of the height. The bottom row sits on the bottom edge with the
    // same height, unless less is left, so a small gap stays between the two rows.
    const juce::Rectangle<int> rows[] { { left, body.getY(), kw, rT }, { left, body.getBottom() - juce::jmin (rT, Hb - rT), kw, juce::jmin (rT, Hb - rT) } };
    const char* const keys[2][2] { { "p0", "q0" }, { "r0", "s0" } };
    for (int r = 0; r < 2; ++r)
    {
        const auto& row = rows[r];
        const auto c = truncPart (row.getHeight(), 0.28f);
        // Only the top row's caption is shortened, by 10% of c kept between 1 and 8 pixels. The
        // knobs start at c in both rows.
        const auto captionHeight = r == 0 ? c - juce::jmin (c, juce::jlimit (1, 8, truncMul (c, 0.1f))) : c;
        for (int column = 0; column < 2; ++column)
        {
            const auto x = row.getX() + column * (kw + kg);
            getCaption (keys[r][column])->setBounds (x, row.getY(), kw, captionHeight);
            getControl (keys[r][column])->setBounds (x, row.getY() + c, kw, row.getHeight() - c);
        }
    }
}
