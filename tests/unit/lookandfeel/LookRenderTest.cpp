// Looks drawn into images: what a damaged property or an odd state actually puts on screen.
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include <gtest/gtest.h>

namespace
{
juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

struct Knob
{
    explicit Knob (juce::LookAndFeel& lf)
    {
        slider.setSize (60, 60);
        slider.setName ("Cutoff");
        slider.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        slider.setValue (0.3, juce::dontSendNotification);
        slider.setLookAndFeel (&lf);
    }
    ~Knob() { slider.setLookAndFeel (nullptr); }

    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
};
} // namespace

TEST (LookRender, stepShapeOutsideTheSevenOutlinesDrawsTheNearestOne)
{
    juce::SharedResourcePointer<QoCLAF_MSlider> look;
    const auto draw = [&] (juce::var shape) {
        juce::Slider step (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
        step.setSize (20, 60);
        step.setRange (0.0, 1.0);
        step.setValue (0.7, juce::dontSendNotification);
        step.getProperties().set ("shape", shape);
        step.setLookAndFeel (&look.get());
        auto image = snapshot (step);
        step.setLookAndFeel (nullptr);
        return image;
    };

    EXPECT_TRUE (sameImage (draw (9), draw (6)));
    EXPECT_TRUE (sameImage (draw (-4), draw (0)));
    EXPECT_TRUE (sameImage (draw ("junk"), draw (0)));
    EXPECT_FALSE (sameImage (draw (1), draw (0)));
}

TEST (LookRender, onlyTheFirstTwoModulationSlotsDrawRingsAndAZeroDepthDrawsNone)
{
    juce::SharedResourcePointer<QoCLAF_NormKnob> look;
    Knob plain (*look);
    const auto reference = snapshot (plain.slider);

    Knob third (*look);
    third.slider.getProperties().set ("Mod3", 0.8);
    third.slider.getProperties().set ("mod3trkcolor", "ffff0000");
    EXPECT_TRUE (sameImage (snapshot (third.slider), reference));

    Knob zero (*look);
    zero.slider.getProperties().set ("Mod1", 0.0);
    zero.slider.getProperties().set ("mod1trkcolor", "ffff0000");
    EXPECT_TRUE (sameImage (snapshot (zero.slider), reference));

    Knob ring (*look);
    ring.slider.getProperties().set ("Mod1", 0.5);
    ring.slider.getProperties().set ("mod1trkcolor", "ffff0000");
    EXPECT_FALSE (sameImage (snapshot (ring.slider), reference));

    // A damaged ring colour falls back to the look's default instead of transparent black.
    Knob damaged (*look);
    damaged.slider.getProperties().set ("Mod1", 0.5);
    damaged.slider.getProperties().set ("mod1trkcolor", "not a colour");
    Knob defaulted (*look);
    defaulted.slider.getProperties().set ("Mod1", 0.5);
    EXPECT_TRUE (sameImage (snapshot (damaged.slider), snapshot (defaulted.slider)));
}

TEST (LookRender, disabledWidgetsShowOnlyWhatTheirLookKeeps)
{
    // A caption never paints a background, even with "bgcolor" set, and dims its text when disabled.
    {
        juce::SharedResourcePointer<QoCLAF_Label> look;
        juce::Label label ({}, "Cutoff");
        label.setSize (80, 20);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.getProperties().set ("bgcolor", "ffff0000");
        label.setLookAndFeel (&look.get());
        label.setEnabled (false);
        const auto image = snapshot (label);
        label.setLookAndFeel (nullptr);

        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        int maxAlpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                maxAlpha = juce::jmax (maxAlpha, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
        EXPECT_GT (maxAlpha, 0);
        EXPECT_LE (maxAlpha, 100); // 0.38 of full
    }

    // A disabled number box shows its background only: neither its value's text nor its bar.
    {
        juce::SharedResourcePointer<QoCLAF_Numbox> look;
        const auto draw = [&] (double value, bool enabled) {
            juce::Slider box (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
            box.setSize (60, 20);
            box.setRange (-10.0, 10.0);
            box.setValue (value, juce::dontSendNotification);
            box.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff3c3c3c));
            box.setLookAndFeel (&look.get());
            box.setEnabled (enabled);
            auto image = snapshot (box);
            box.setLookAndFeel (nullptr);
            return image;
        };
        EXPECT_TRUE (sameImage (draw (5.0, false), draw (-7.0, false)));
        EXPECT_FALSE (sameImage (draw (5.0, true), draw (-7.0, true)));
    }

    // A disabled option button keeps the off fill when toggled and shows no text.
    {
        juce::SharedResourcePointer<QoCLAF_DirButton> look;
        const auto draw = [&] (const juce::String& text, bool toggled, bool enabled) {
            juce::TextButton button (text);
            button.setSize (60, 20);
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
            button.setToggleState (toggled, juce::dontSendNotification);
            button.setLookAndFeel (&look.get());
            button.setEnabled (enabled);
            auto image = snapshot (button);
            button.setLookAndFeel (nullptr);
            return image;
        };
        const auto reference = draw ({}, false, false);
        EXPECT_TRUE (sameImage (draw ("Free", true, false), reference));
        EXPECT_EQ (reference.getPixelAt (30, 10), juce::Colour (0xff4e4e4e));
        EXPECT_FALSE (sameImage (draw ("Free", true, true), reference));
    }
}

TEST (LookRender, malformedBackgroundColourFallsBackToTheLooksDefault)
{
    juce::SharedResourcePointer<QoCLAF_Label2> look;
    juce::Label label ({}, "");
    label.setSize (40, 20);
    label.getProperties().set ("bgcolor", "0xgg");
    label.setLookAndFeel (&look.get());
    const auto image = snapshot (label);
    label.setLookAndFeel (nullptr);
    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colours::black);
}

TEST (LookRender, menuSeparatorsAndAssignHighlightsSitWhereTheyShould)
{
    const auto drawItem = [] (juce::LookAndFeel& look, juce::Rectangle<int> area, bool separator, bool highlighted,
                              const juce::String& text) {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, area, separator, true, highlighted, false, false, text, {}, nullptr, nullptr);
        return image;
    };

    // A separator 10 high: the dark line on row 4, the light one on row 5, inset 5 at the sides.
    QoCLAF_Base base;
    const auto separator = drawItem (base, { 0, 0, 40, 10 }, true, false, {});
    EXPECT_EQ (separator.getPixelAt (20, 4).getAlpha(), 0x33);
    EXPECT_EQ (separator.getPixelAt (20, 5).getAlpha(), 0x66);
    EXPECT_EQ (separator.getPixelAt (20, 3).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (2, 4).getAlpha(), 0);

    // A highlighted assign item: a translucent bar in the kind colour, inset 7 % of the width.
    QoCLAF_ModAssignMenu assign;
    const auto item = drawItem (assign, { 0, 0, 102, 22 }, false, true, "LFO3");
    EXPECT_EQ (item.getPixelAt (3, 11).getAlpha(), 0);
    EXPECT_EQ (item.getPixelAt (9, 11).getAlpha(), juce::Colour (0xff00a960).withAlpha (0.3f).getAlpha());
    EXPECT_EQ (item.getPixelAt (50, 1).getAlpha(), 0);
}
