#pragma once

#include "panels/fx/FX_TablePanel.h"

/** The rows the chorus family's tables share. */
namespace ChorusFamilyRows
{
constexpr juce::uint32 bandCaptionBackground = 0xff222222, bandCaptionText = 0xffd0d0d0;

constexpr UnitControl depth (const char* key, float defaultValue)
{
    return UnitControl::knob (key, "Depth", "Sets the modulation depth", defaultValue, UnitValueText::percent());
}
constexpr UnitControl feedback (const char* key, float defaultValue)
{
    return UnitControl::knob (key, "FB", "Sets the feedback level", defaultValue, UnitValueText::plainNumber());
}
constexpr UnitControl stereo (const char* key, float defaultValue)
{
    return UnitControl::knob (key, "Stereo", "Sets the stereo width", defaultValue, UnitValueText::percent());
}
constexpr UnitControl mix (const char* key, float defaultValue)
{
    return UnitControl::knob (key, "Mix", "Adjusts the mix balance", defaultValue, UnitValueText::percent());
}
constexpr UnitControl rate (const char* key, float defaultValue, UnitValueText text)
{
    return UnitControl::knob (key, "Rate", "Sets the modulation speed", defaultValue, text);
}
constexpr UnitControl delay (const char* key, float defaultValue, UnitValueText text)
{
    return UnitControl::knob (key, "Delay", "Sets the delay time", defaultValue, text);
}
constexpr UnitControl gain (const char* key)
{
    return UnitControl::knob (key, "Gain", "Sets the output gain level", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar();
}
constexpr UnitControl invert (const char* key) { return UnitControl::toggle (key, "inv", "Inverts the feedback signal", false); }

// A filter's cut-off box with its caption on the band: 20.05 Hz to 1001 Hz.
constexpr UnitControl highPass (const char* key, float defaultValue, float captionSize = 0.9f)
{
    return UnitControl::numbox (key, "HP", "Sets the cutoff frequency of the highpass filter", defaultValue,
                                UnitValueText::frequencyHz (3.9105256255626424, 2.998229153752578))
        .withCaption (bandCaptionBackground, bandCaptionText, captionSize);
}
// From e^logLowest Hz at 0 to e^(logLowest + logSpan) Hz at 1.
constexpr UnitControl lowPass (const char* key, float defaultValue, double logSpan, double logLowest, float captionSize = 0.9f)
{
    return UnitControl::numbox (key, "LP", "Sets the cutoff frequency of the lowpass filter", defaultValue, UnitValueText::frequencyHz (logSpan, logLowest))
        .withCaption (bandCaptionBackground, bandCaptionText, captionSize);
}
} // namespace ChorusFamilyRows

/** Where the chorus family places its controls around the knob grid. */
struct ChorusFamilyLayout
{
    enum class Band
    {
        twoFilters,    // a filter number box at the left and one at the right
        waveAndFilter, // the waveform selector at the left, a filter number box at the right
    };

    Band band;
    // The band's controls: the left one (a number box or the waveform selector) and the right number box.
    const char* leftKey;
    const char* rightKey;
    // The band's inner area loses this part of the band's height at its sides.
    float sideInset;
    // A filter group's width: a part of the inner width (two filters) or of what the
    // waveform selector leaves; and its caption's part of the group.
    float groupWidth, captionWidth;
    FxKnobColumns columns;
    // The invert toggle and the knob whose caption it sits at the end of; null for none.
    const char* toggleKey = nullptr;
    const char* toggleBesideKey = nullptr;
};

/** A panel of the chorus family (chorus, flanger, phaser, vibrato and their kin): a header
    band on a dark rounded background with the filter number boxes and, in some, the
    waveform selector; the knob grid under it. */
class FX_ChorusFamilyPnl : public FX_TablePanel
{
public:
    FX_ChorusFamilyPnl (FxId, FxDataHandler&, const FxPanelDescription&, const ChorusFamilyLayout&);
    ~FX_ChorusFamilyPnl() override;

    // The header band's dark rounded background, in the panel's coordinates.
    [[nodiscard]] juce::Rectangle<float> getBandBackground() const { return bandBackground.getPath().getBounds(); }

private:
    void layOutBody (juce::Rectangle<int> body) override;
    void layOutBand (juce::Rectangle<int> band);
    void placeFilter (const char* key, juce::Rectangle<int> group);

    const ChorusFamilyLayout& layout;
    juce::DrawablePath bandBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ChorusFamilyPnl)
};
