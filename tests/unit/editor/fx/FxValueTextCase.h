#pragma once

#include "panels/fx/FX_TablePanel.h"

#include <gtest/gtest.h>

/** One value-text example: the knob `key` of a panel of kind `id` shows `expected` at v. */
struct FxValueTextCase
{
    FxId id;
    const char* key;
    double v;
    const char* expected;
};

/** Checks one example on the panel that shows its kind. */
inline void expectValueText (const FX_TablePanel* panel, const FxValueTextCase& c)
{
    ASSERT_NE (panel, nullptr) << c.id;
    auto* slider = panel->getValueSlider (c.key);
    ASSERT_NE (slider, nullptr) << c.id << " " << c.key;
    EXPECT_EQ (slider->getTextFromValue (c.v), juce::String (c.expected)) << c.id << " " << c.key << " at " << c.v;
}
