#include "support/IgnoreXErrors.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/FxAddMenuContent.h"
#include "widgets/rack/ModAddMenuContent.h"

#include <gtest/gtest.h>

// The call-out form of the modulation menu: the popup form's grid and sizes, its own
// label texts, the units in the rack disabled.
TEST (AddMenus, modulationCallOutMenuLaysOutLikeThePopupForm)
{
    ignoreXErrors();
    AddComp slot (0);
    std::array<bool, ModIds::numSources> available {};
    available.fill (true);
    available[0] = false;
    ModAddMenuContent menu (slot, available);
    menu.setSize (334, 288);

    EXPECT_EQ (menu.getLabel (3).getText(), "EnvF");
    EXPECT_EQ (menu.getLabel (7).getText(), "");
    EXPECT_FALSE (menu.getButton (0).isEnabled());
    EXPECT_TRUE (menu.getButton (1).isEnabled());
    EXPECT_EQ (menu.getLabel (0).getBounds(), juce::Rectangle<int> (9, 8, 63, 21));
    EXPECT_EQ (menu.getButton (0).getBounds(), juce::Rectangle<int> (18, 53, 45, 24));
    EXPECT_EQ (menu.getButton (1).getY(), 81);
}

// Nine categories centred as a group; "MultiTap" is built but has no place, so "Filter"
// takes the Delay column's fifth row; the main filter has no button.
TEST (AddMenus, effectMenuPlacesEveryKindInItsCategory)
{
    ignoreXErrors();
    AddComp slot (0);
    std::array<bool, FxIds::numUnits> available {};
    available.fill (true);
    available[21] = false;
    FxAddMenuContent menu (slot, available);
    menu.setSize (668, 288);

    EXPECT_EQ (menu.getLabel (0).getText(), "Delay");
    EXPECT_EQ (menu.getLabel (8).getText(), "Utils");
    EXPECT_EQ (menu.getButton (0).getParentComponent(), nullptr);
    EXPECT_EQ (menu.getButton (5).getButtonText(), "MultiTap");
    EXPECT_TRUE (menu.getButton (5).getBounds().isEmpty());
    EXPECT_FALSE (menu.getButton (21).isEnabled());
    EXPECT_EQ (menu.getButton (6).getY(), menu.getButton (1).getY() + 4 * (menu.getButton (2).getY() - menu.getButton (1).getY()));
    EXPECT_EQ (menu.getButton (6).getX(), menu.getButton (1).getX());
    // The columns in category order, left to right.
    const FxId columnTops[] { 1, 7, 15, 20, 25, 27, 31, 38, 34 };
    for (size_t c = 1; c < std::size (columnTops); ++c)
        EXPECT_GT (menu.getButton (columnTops[c]).getX(), menu.getButton (columnTops[c - 1]).getX()) << c;
    const auto left = menu.getLabel (0).getX(), right = menu.getWidth() - menu.getLabel (8).getRight();
    EXPECT_LE (std::abs (left - right), 2);
}
