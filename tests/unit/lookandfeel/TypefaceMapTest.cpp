/*
 * Checks how QoCLAF_Base and getTypefaceForName pick embedded typefaces. The face is chosen from
 * the font's typeface name alone, and any name not matched falls back to the Ubuntu Medium face.
 * Each name yields one shared typeface object. bubbleCornerSize grows with a rectangle's smaller
 * side up to a cap.
 */
#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "foundation/lookandfeel/QoTypefaces.h"
#include <gtest/gtest.h>

TEST (TypefaceMap, namesPickTheirEmbeddedFaceAndEverythingElseGetsMedium)
{
    QoCLAF_Base look;
    struct Case
    {
        juce::String typefaceName;
        const char* family;
        const char* style;
    };
    // Every font here carries the bold flag, yet only the name decides the style, and matching is
    // case-sensitive: "bold" falls back to Medium just as an unknown or empty name does.
    const Case cases[] = {
        { "Light", "Ubuntu", "Light" },       { "Thin", "Ubuntu", "Light" },     { "Regular", "Ubuntu", "Regular" },
        { "Medium", "Ubuntu", "Medium" },     { "SemiBold", "Ubuntu", "Bold" },  { "Bold", "Ubuntu", "Bold" },
        { "Black", "Ubuntu", "Bold" },        { "Numb", "Barlow", "Bold" },      { "Numb2", "Kaushan Script", "Regular" },
        { "bold", "Ubuntu", "Medium" },       { "Arial", "Ubuntu", "Medium" },   { "", "Ubuntu", "Medium" },
        { juce::Font::getDefaultSansSerifFontName(), "Ubuntu", "Medium" },
    };
    for (const auto& c : cases)
    {
        const auto face = look.getTypefaceForFont (juce::Font (c.typefaceName, 12.0f, juce::Font::bold));
        ASSERT_NE (face, nullptr) << c.typefaceName;
        EXPECT_EQ (face->getName(), c.family) << c.typefaceName;
        EXPECT_EQ (face->getStyle(), c.style) << c.typefaceName;
    }

    // A default-constructed Font also lands on Medium, and its face is used without a null check.
    EXPECT_EQ (look.getTypefaceForFont (juce::Font())->getStyle(), "Medium");
}

TEST (TypefaceMap, facesAreParsedOnceAndSemiBoldHasItsOwnHandle)
{
    EXPECT_EQ (getTypefaceForName ("Medium").get(), getMedFont().get());
    EXPECT_EQ (getTypefaceForName ("Bold").get(), getBoldFont().get());
    EXPECT_EQ (getTypefaceForName ("Light").get(), getLightFont().get());
    // SemiBold takes the Bold style above but is a separate typeface object, and repeated lookups
    // of it return the same pointer.
    EXPECT_NE (getTypefaceForName ("SemiBold").get(), getBoldFont().get());
    EXPECT_EQ (getTypefaceForName ("SemiBold").get(), getTypefaceForName ("SemiBold").get());
}

TEST (TypefaceMap, bubbleCornerFollowsTheSmallerSideUpToFifteen)
{
    // Both points fit 0.15 of the smaller side: 40 gives 6, while 300 would give 45 and is held at
    // 15.
    EXPECT_FLOAT_EQ (QoCLAF_Base::bubbleCornerSize ({ 0, 0, 40, 200 }), 6.0f);
    EXPECT_FLOAT_EQ (QoCLAF_Base::bubbleCornerSize ({ 0, 0, 300, 300 }), 15.0f);
}
