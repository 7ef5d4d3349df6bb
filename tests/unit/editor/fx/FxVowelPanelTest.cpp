#include "panels/fx/FX_VowelPnl.h"
#include "unit/editor/fx/FxDynEqRig.h"

#include <gtest/gtest.h>

namespace
{
FX_VowelPnl* loadFormant (FxRackRig& rig) { return dynamic_cast<FX_VowelPnl*> (FxDynEq::loadUnit (rig, FxDynEq::formant)); }

bool showsMorphView (FX_VowelPnl& panel)
{
    for (const auto* key : { "i0", "j0", "k0", "l0" })
        if (! panel.getControl (key)->isVisible())
            return false;
    return panel.getSlots ("l0")->isVisible() && ! panel.getControl ("c0")->isVisible();
}

bool showsVowelView (FX_VowelPnl& panel)
{
    for (const auto* key : { "i0", "j0", "k0", "l0" })
        if (panel.getControl (key)->isVisible())
            return false;
    return ! panel.getSlots ("l0")->isVisible() && panel.getControl ("c0")->isVisible();
}
} // namespace

// A fresh unit shows the single vowel A, the character Men, Smooth 50 %, Gain 0 dB and Mix
// 100 %, with the morph boxes at A, E and O and the morph slider at its left end.
TEST (FxVowelPanel, showsTheDefaults)
{
    FxRackRig rig;
    auto* panel = loadFormant (rig);
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (showsVowelView (*panel));
    struct Case
    {
        const char* key;
        const char* text;
    };
    for (const auto& c : { Case { "c0", "A" }, Case { "d0", "50 %" }, Case { "e0", "0 dB" }, Case { "f0", "100 %" }, Case { "i0", "A" }, Case { "j0", "E" },
                           Case { "k0", "O" } })
    {
        auto* slider = panel->getValueSlider (c.key);
        EXPECT_EQ (slider->getTextFromValue (slider->getValue()), juce::String (c.text)) << c.key;
    }
    EXPECT_EQ (panel->getValueSlider ("l0")->getValue(), 0.0);
    EXPECT_TRUE (panel->getCharacterSelector().getButton (0).getToggleState());
}

// The view follows the Morph toggle whatever changes it: a click, an undo, a preset. The
// Vowel knob keeps its value meanwhile.
TEST (FxVowelPanel, viewFollowsTheMorphToggle)
{
    FxRackRig rig;
    auto* panel = loadFormant (rig);
    ASSERT_NE (panel, nullptr);
    auto unit = rig.unitTree ("F_D3_");
    unit.setProperty ("F_D3_c0", 2.0, nullptr);
    auto* morph = dynamic_cast<juce::Button*> (panel->getControl ("g0"));

    rig.rig.processor.undoManager.beginNewTransaction();
    morph->triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return showsMorphView (*panel); }));
    EXPECT_EQ ((double) unit.getProperty ("F_D3_g0"), 1.0);
    for (const auto* key : { "i0", "j0", "k0", "l0" })
        EXPECT_FALSE (panel->getControl (key)->getBounds().isEmpty()) << key;

    rig.undo();
    EXPECT_TRUE (pumpUntil ([&] { return showsVowelView (*panel); }));
    unit.setProperty ("F_D3_g0", 1.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return showsMorphView (*panel); }));
    EXPECT_EQ ((double) unit.getProperty ("F_D3_c0"), 2.0);

    // Minimised, nothing is laid out and the morph controls keep their visibility.
    panel->setMinimised (true);
    panel->resized();
    unit.setProperty ("F_D3_g0", 0.0, nullptr);
    pump (100);
    EXPECT_TRUE (showsMorphView (*panel));
}

// The character selector writes its index on a click, lights the button of a value set
// elsewhere, and keeps the last button for a stored value beyond it.
TEST (FxVowelPanel, characterSelectorClicksMirrorsAndClamps)
{
    FxRackRig rig;
    auto* panel = loadFormant (rig);
    ASSERT_NE (panel, nullptr);
    auto unit = rig.unitTree ("F_D3_");
    auto& selector = panel->getCharacterSelector();

    selector.getButton (1).triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return (double) unit.getProperty ("F_D3_h0") == 1.0; }));

    unit.setProperty ("F_D3_h0", 2.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return selector.getButton (2).getToggleState() && selector.getCurWaveformIndex() == 2; }));

    unit.setProperty ("F_D3_h0", 7.0, nullptr);
    pump (100);
    EXPECT_TRUE (selector.getButton (2).getToggleState());
    EXPECT_EQ (selector.getCurWaveformIndex(), 2);
}

// The vowel box takes 0.43 of the inner height less its gap; the character box below it
// is 0.41 of the trimmed vowel box; the knob row fills the rest.
TEST (FxVowelPanel, laysOutTheVowelAndCharacterBoxes)
{
    FxRackRig rig;
    auto* panel = loadFormant (rig);
    ASSERT_NE (panel, nullptr);
    const auto body = panel->getBodyArea();
    const auto m = juce::jlimit (1, 12, (int) (0.03f * (float) body.getHeight()));
    const auto H = body.getHeight() - 2 * m;
    const auto t = (int) (0.43f * (float) H);
    const auto Hv = t - juce::jlimit (1, 8, (int) (0.06f * (float) t));
    const auto boxHeight = (int) (0.41f * (float) Hv);
    const auto u = juce::jlimit (1, 8, (int) (0.13f * (float) boxHeight));
    EXPECT_EQ (panel->getCharacterSelector().getBounds(),
               juce::Rectangle<int> (body.getX() + m + 1, body.getY() + m + t + u, body.getWidth() - 2 * m - 2, boxHeight - 2 * u));
    for (const auto* key : { "d0", "e0", "f0" })
    {
        EXPECT_GT (panel->getControl (key)->getY(), panel->getCharacterSelector().getBottom()) << key;
        EXPECT_LE (panel->getControl (key)->getBottom(), body.getBottom() - m) << key;
    }
}
