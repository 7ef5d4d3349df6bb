#pragma once

#include "panels/fx/FX_DelayPanelBase.h"

/** A delay panel with a second section beside the delay section: a header strip with the
    section's name (and, in some, its own toggles) over a two-by-two grid of captioned
    knobs with the keys p and q on top, r and s below. */
class FX_TwoSectionDelayPnl : public FX_DelayPanelBase
{
public:
    struct SectionLook
    {
        const char* title;
        float titleFontSize;
        juce::Justification titleJustification;
        // The header's inner area is the strip reduced by this fraction of its height.
        float headerInset;
    };

    FX_TwoSectionDelayPnl (FxId, FxDataHandler&, const FxPanelDescription&, const SectionLook&);
    ~FX_TwoSectionDelayPnl() override;

    void layOutBody (juce::Rectangle<int> inner) override;

    [[nodiscard]] const juce::Label& getSectionLabel() const noexcept { return sectionLabel; }

protected:
    void powerChanged (bool on) override;
    // The header's inner area: by default the section's name fills it.
    virtual void layOutHeader (juce::Rectangle<int> inner) { sectionLabel.setBounds (inner); }
    // A section power switch: a power icon, bright while the section is on.
    void styleSectionPower (juce::TextButton&);

    juce::Label sectionLabel;

private:
    void layOutKnobGrid (juce::Rectangle<int> body);

    const SectionLook look;
    juce::DrawablePath headerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TwoSectionDelayPnl)
};
