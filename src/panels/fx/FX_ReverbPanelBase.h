#pragma once

#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/PairOfModKnobs.h"

#include <initializer_list>
#include <vector>

/** What the three reverb panels share: the reverb section (pre-delay, damping, gain,
    high-pass, low-pass and mix knobs, a decay slider with two modulation slots, and the
    ducking box with its Sens and Rel boxes) and its layout. The modulated and tremolo
    reverbs add a column on the right, behind a thin separator, which they lay out in
    layOutSide. */
class FX_ReverbPanelBase : public FX_TablePanel
{
public:
    // The section's proportions, which differ between the plain reverb and the two
    // reverbs with a side column.
    struct SectionLayout
    {
        float duckingShare;   // of the section's width
        float decaySlotShare; // of the decay box's inner width
        float duckIconShare;  // of the ducking box's inner height
        bool duckIconInset;
        float columnShare; // a knob column, of the section's width
        bool sideColumn;
    };

    // The rows of the knobs' two lines, which the side column's knobs line up with.
    struct KnobRows
    {
        int y1, h1, captionGap1, caption1;
        int y2, h2, caption2;
        int columnWidth;
    };

    // The section's rows followed by a panel's own.
    static std::vector<UnitControl> sectionWith (std::initializer_list<UnitControl> ownRows);

    FX_ReverbPanelBase (FxId, FxDataHandler&, const FxPanelDescription&, SectionLayout);
    ~FX_ReverbPanelBase() override;

    [[nodiscard]] const juce::Path& getBoxes() const { return boxes.getPath(); }
    [[nodiscard]] const juce::Label& getDuckLabel() const { return duckLabel; }
    [[nodiscard]] PairOfModKnobs& getDecaySlots() { return decaySlots; }

protected:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void powerChanged (bool on) override;
    // The side column's box (the third dark box) and the knob rows.
    virtual void layOutSide (juce::Rectangle<int>, int /*stripHeight*/, const KnobRows&) {}
    // A side knob under its caption, centred on the side column.
    void placeSideKnob (const char* key, juce::Rectangle<int> column, int captionY, int knobY, const KnobRows&);

    juce::DrawablePath separator;

private:
    void layOutBody (juce::Rectangle<int> inner) override;
    void layOutDecay (juce::Rectangle<int> box, int stripHeight);
    void layOutDucking (juce::Rectangle<int> box, int stripHeight);
    [[nodiscard]] KnobRows layOutKnobs (juce::Rectangle<int> section, int stripHeight);

    const SectionLayout sectionLayout;
    juce::SharedResourcePointer<QoCLAF_HoriSlider2> decayLook;
    juce::SharedResourcePointer<QoCLAF_SvgLabel> iconLook;
    juce::DrawablePath boxes;
    PairOfModKnobs decaySlots;
    juce::Slider decaySlider;
    juce::Label duckLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReverbPanelBase)
};
