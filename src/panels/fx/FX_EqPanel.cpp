/*
 * Shared base of the equaliser panels. It builds the strip's cut-off number boxes for their
 * control tables and creates the response display through the given factory. Each layout pass
 * sizes the display plate, the strip and the gap below it from the inner height and places the two
 * cut-off groups. It then hands the area left over to the subclass's layOutControls.
 */
#include "panels/fx/FX_EqPanel.h"

#include "foundation/QoLayoutMath.h"

#include <tuple>

namespace
{
UnitControl stripBox (const char* key, const char* caption, const char* tooltip, float defaultValue, UnitValueText text)
{
    constexpr juce::uint32 stripCaptionBackground = 0xff222222, captionText = 0xffd0d0d0;
    // The strip captions use a dark ground, light text and a smaller font.
    return UnitControl::numbox (key, caption, tooltip, defaultValue, text).withCaption (stripCaptionBackground, captionText, 0.88f).withFontSize (0.81f);
}
} // namespace

UnitControl FX_EqPanel::highPassBox (const char* key, UnitValueText text)
{
    return stripBox (key, "HP", "Sets the cutoff frequency of the highpass filter", 0.0f, text);
}

UnitControl FX_EqPanel::lowPassBox (const char* key, UnitValueText text)
{
    return stripBox (key, "LP", "Sets the cutoff frequency of the lowpass filter", 1.0f, text);
}

FX_EqPanel::FX_EqPanel (FxId id, FxDataHandler& data, const FxPanelDescription& panelDescription, Shares layoutShares, const char* highPassKey,
                        const char* lowPassKey, const MakeDisplay& makeDisplay)
    : FX_TablePanel (id, data, panelDescription), shares (layoutShares), cutOffKeys { highPassKey, lowPassKey }
{
    // The display exists only once the factory has run, and powerChanged and layOutBody use it
    // without checking it.
    display = makeDisplay (*this);
    plates.setFill (colorTheme->displayBgColor);
    plates.setInterceptsMouseClicks (false, false);
    // Both lie under the controls.
    for (auto* child : std::initializer_list<juce::Component*> { display.get(), &plates })
    {
        addAndMakeVisible (*child);
        // Each child goes to the back in turn, so the plates end up behind the display.
        child->toBack();
    }
}

FX_EqPanel::~FX_EqPanel() = default;

void FX_EqPanel::layOutBody (juce::Rectangle<int> inner)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    const auto A = truncPart (H, shares.display);
    // The plate is A - g tall, where g is 4 % of A held to 1..8 pixels and never more than A.
    const auto g = juce::jmin (juce::jlimit (1, 8, truncMul (A, 0.04f)), A);
    // The strip follows the plate's height but never exceeds the height left below A, and the gap
    // C is likewise capped.
    const auto B = juce::jmin (truncMul (A - g, shares.strip), H - A);
    const auto C = juce::jmin (truncMul (B, 0.25f), H - A - B);

    juce::Path path;
    path.addRoundedRectangle ((float) X, (float) Y, (float) W, (float) (A - g), 2.0f);
    path.addRoundedRectangle ((float) X, (float) (Y + A), (float) W, (float) B, 2.0f);
    plates.setPath (path);
    // The display fills its plate less one pixel on every side, clamped at zero.
    display->setBounds (X + 1, Y + 1, juce::jmax (W - 2, 0), juce::jmax (A - g - 2, 0));

    // The strip's middle stays empty.
    const auto dx = truncMul (W, 0.025f), dy = juce::jmax (truncMul (B, 0.2f), 1);
    const auto X2 = X + dx, Y2 = Y + A + dy, W2 = juce::jmax (W - 2 * dx, 0), H2 = juce::jmax (B - 2 * dy, 0);
    // The low-pass group is capped at the width left after the high-pass group, so the two never
    // overlap.
    const auto L = truncPart (W2, shares.cutOffGroup), L2 = juce::jmin (W2 - L, L);
    const std::tuple<const char*, int, int> groups[] { { cutOffKeys[0], X2, L }, { cutOffKeys[1], X2 + W2 - L2, L2 } };
    for (const auto& [key, x, width] : groups)
    {
        const auto S = truncPart (width, 0.35f);
        // The caption takes 35 % of the group less a fifth of that as a gap, and the box fills the
        // rest.
        getCaption (key)->setBounds (x, Y2, S - truncPart (S, 0.2f), H2);
        getControl (key)->setBounds (x + S, Y2, width - S, H2);
    }

    layOutControls ({ X, Y + A + B + C, W, H - A - B - C });
}
