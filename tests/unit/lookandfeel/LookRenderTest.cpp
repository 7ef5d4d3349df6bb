// Looks drawn into images: what a damaged property or an odd state actually puts on screen.
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"
#include <gtest/gtest.h>

namespace
{
// Paints the component into an ARGB image of its size that starts cleared, so unpainted pixels
// keep alpha 0; the true argument ignores the component's own alpha level.
juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

// Compares every pixel exactly; images of different sizes never match.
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

// A 60 by 60 rotary knob at value 0.3 with a fixed arc, so two knobs differ only in the properties
// a test sets on them; the destructor detaches the look before the slider member is destroyed.
struct Knob
{
    explicit Knob (juce::LookAndFeel& lf)
    {
        slider.setSize (60, 60);
        slider.setName ("Cutoff");
        // A sweep of 1.5 pi, from 1.25 pi to 2.75 pi, with the true argument stopping at the ends.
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
    // Each call builds a fresh bar slider at 0.7 that differs only in its shape property, and
    // detaches the look before the slider leaves scope.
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

    // Shapes out of range draw as the nearest end (9 as 6, -4 as 0), and text that is not a number
    // draws as 0; 1 against 0 shows that different shapes do draw differently.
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
    // A third slot gets both a depth and a ring colour, yet the knob must still match the plain
    // one.
    third.slider.getProperties().set ("Mod3", 0.8);
    third.slider.getProperties().set ("mod3trkcolor", "ffff0000");
    EXPECT_TRUE (sameImage (snapshot (third.slider), reference));

    Knob zero (*look);
    // A depth of 0 in slot 1 also draws nothing extra, even with a colour set.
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

        // The corner stays transparent, so the red bgcolor was not painted.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        int maxAlpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                maxAlpha = juce::jmax (maxAlpha, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
        EXPECT_GT (maxAlpha, 0);
        // Only the dimmed text remains; 0.38 × 255 ≈ 97, so a limit of 100 leaves room for
        // rounding.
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
        // Two different values look the same when disabled, so nothing drawn depends on the value;
        // enabled, they must differ.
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
        // The reference is an untoggled, disabled button with no text, and a toggled one with text
        // must paint exactly like it.
        const auto reference = draw ({}, false, false);
        EXPECT_TRUE (sameImage (draw ("Free", true, false), reference));
        // The centre pixel equals buttonColourId exactly, so the off fill is opaque there.
        EXPECT_EQ (reference.getPixelAt (30, 10), juce::Colour (0xff4e4e4e));
        EXPECT_FALSE (sameImage (draw ("Free", true, true), reference));
    }
}

TEST (LookRender, malformedBackgroundColourFallsBackToTheLooksDefault)
{
    juce::SharedResourcePointer<QoCLAF_Label2> look;
    juce::Label label ({}, "");
    label.setSize (40, 20);
    // The text is not hex, so the centre must show the look's own default fill, opaque black,
    // rather than anything taken from the property.
    label.getProperties().set ("bgcolor", "0xgg");
    label.setLookAndFeel (&look.get());
    const auto image = snapshot (label);
    label.setLookAndFeel (nullptr);
    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colours::black);
}

TEST (LookRender, menuSeparatorsAndAssignHighlightsSitWhereTheyShould)
{
    // Calls drawPopupMenuItem directly into an image the size of the item, with no menu component;
    // the item is active and has no tick, submenu, shortcut, icon or text colour.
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
    // Row 4 has alpha 0x33 and row 5 has 0x66; row 3 above them is empty, and so is x = 2, inside
    // the 5-pixel inset at the sides.
    EXPECT_EQ (separator.getPixelAt (20, 4).getAlpha(), 0x33);
    EXPECT_EQ (separator.getPixelAt (20, 5).getAlpha(), 0x66);
    EXPECT_EQ (separator.getPixelAt (20, 3).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (2, 4).getAlpha(), 0);

    // A highlighted assign item: a translucent bar in the kind colour, inset 7 % of the width.
    QoCLAF_ModAssignMenu assign;
    const auto item = drawItem (assign, { 0, 0, 102, 22 }, false, true, "LFO3");
    // 7 % of 102 is about 7.1, so x = 3 is left of the bar and x = 9 is on it; y = 1 is empty, so
    // the bar is inset from the top as well.
    EXPECT_EQ (item.getPixelAt (3, 11).getAlpha(), 0);
    EXPECT_EQ (item.getPixelAt (9, 11).getAlpha(), juce::Colour (0xff00a960).withAlpha (0.3f).getAlpha());
    EXPECT_EQ (item.getPixelAt (50, 1).getAlpha(), 0);
}

TEST (LookRender, framesOnTheInsetRectangleFillOnlyTheOuterPixels)
{
    // Stroked on (0.5, 0.5, w - 1, h - 1), a 1-pixel frame covers the outermost pixels at
    // full strength; drawn inside that rectangle it smears over two rows at half strength.
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<QoCLAF_PauseButton> pauseLook;
    juce::SharedResourcePointer<QoCLAF_ClearButton> clearLook;
    const auto frameColour = juce::Colours::white;

    // A transparent fill and the disabled state leave only the outline, which the test turns on
    // through the outline property and colours through textBoxOutlineColourId.
    juce::Slider numbox (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    numbox.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    numbox.setColour (juce::Slider::textBoxOutlineColourId, frameColour);
    numbox.getProperties().set ("outline", 1);
    numbox.setEnabled (false); // frame only: no text, no bar

    juce::TextButton pause, clear;
    // With a transparent fill and the frame colour as the on colour, only a frame can reach full
    // alpha in these buttons.
    for (auto* b : { &pause, &clear })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::TextButton::buttonOnColourId, frameColour);
    }
    // The pause case expects a fixed 0xff808080 frame instead of the on colour, so this state has
    // to pick the hover frame.
    pause.setState (juce::Button::buttonOver); // its frame is the hover frame
    pause.getProperties().set ("svgname", "none");
    clear.setEnabled (false); // frame without the cross

    struct Case
    {
        const char* look;
        juce::Component& widget;
        juce::LookAndFeel& lf;
        juce::Colour frame;
    };
    // Each case names its look, the widget painted with it, and the colour the frame must have at
    // full strength.
    const Case cases[] = {
        { "QoCLAF_Numbox", numbox, *numboxLook, frameColour },
        { "QoCLAF_PauseButton", pause, *pauseLook, juce::Colour (0xff808080) },
        { "QoCLAF_ClearButton", clear, *clearLook, frameColour },
    };
    for (const auto& c : cases)
    {
        // At 40 by 16 the frame lies on rows 0 and 15 and columns 0 and 39; the first set of
        // points samples each edge and the top-left corner, the second set the pixels just inside.
        c.widget.setSize (40, 16);
        c.widget.setLookAndFeel (&c.lf);
        const auto image = snapshot (c.widget);
        c.widget.setLookAndFeel (nullptr);
        // Full strength but for the rasteriser's last bits of coverage.
        for (auto [x, y] : { std::pair { 20, 0 }, { 20, 15 }, { 0, 8 }, { 39, 8 }, { 0, 0 } })
        {
            const auto pixel = image.getPixelAt (x, y);
            EXPECT_GE (pixel.getAlpha(), 0xf8) << c.look << " at " << x << ", " << y;
            // The colour is compared with alpha forced to 0xff, so coverage just under full does
            // not affect the check.
            EXPECT_EQ (pixel.withAlpha ((juce::uint8) 0xff), c.frame) << c.look << " at " << x << ", " << y;
        }
        // A frame stroked half a pixel off would spread over two rows at about half alpha, so this
        // check and the one above fail together in that case.
        for (auto [x, y] : { std::pair { 20, 1 }, { 20, 14 }, { 1, 8 }, { 38, 8 } })
            EXPECT_LE (image.getPixelAt (x, y).getAlpha(), 0x08) << c.look << " at " << x << ", " << y;
    }
}

namespace
{
using Props = std::initializer_list<std::pair<const char*, juce::var>>;

// Everything a button case varies: look, text, properties, toggle and enabled state; paintButton
// fixes the colours and the 60 by 24 size.
struct ButtonSpec
{
    QoCLAF_Base& look;
    juce::String text;
    Props props = {};
    bool toggled = false;
    bool enabled = true;
};

// The button painted by its look, or only its look's background call.
juce::Image paintButton (const ButtonSpec& spec, bool backgroundOnly = false)
{
    juce::TextButton b (spec.text);
    b.setSize (60, 24);
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    for (const auto& [key, value] : spec.props)
        b.getProperties().set (key, value);
    b.setToggleState (spec.toggled, juce::dontSendNotification);
    b.setEnabled (spec.enabled);
    // The full paint attaches the look and paints the whole button. The other branch attaches no
    // look and calls only drawButtonBackground, neither over nor down, with a default Colour.
    // Matching the two means the look drew nothing beyond its background.
    if (! backgroundOnly)
    {
        b.setLookAndFeel (&spec.look);
        auto image = snapshot (b);
        b.setLookAndFeel (nullptr);
        return image;
    }
    juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
    juce::Graphics g (image);
    spec.look.drawButtonBackground (g, b, {}, false, false);
    return image;
}

// Draws a horizontal 100 by 3 bar with a thumb starting at 20 and 40 long, straight through
// drawScrollbar, not pressed.
juce::Image paintScrollbar (bool hover)
{
    juce::SharedResourcePointer<QoCLAF_Scrollbar> look;
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff282828));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));
    juce::Image image (juce::Image::ARGB, 100, 3, true);
    juce::Graphics g (image);
    look->drawScrollbar (g, bar, 0, 0, 100, 3, false, 20, 40, hover, false);
    return image;
}

// The expected image when no thumb is drawn: the whole track in the background colour and nothing
// else.
juce::Image paintScrollbarWithoutThumb()
{
    juce::Image image (juce::Image::ARGB, 100, 3, true);
    image.clear (image.getBounds(), juce::Colour (0xff282828));
    return image;
}

// Left and right swapped.
juce::Image mirrored (const juce::Image& source)
{
    // Each row is copied with x sent to width - 1 - x, so in a 60-wide image pixel 0 lands at 59.
    juce::Image image (juce::Image::ARGB, source.getWidth(), source.getHeight(), true);
    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
            image.setPixelAt (source.getWidth() - 1 - x, y, source.getPixelAt (x, y));
    return image;
}

// Equal but for the rounding of anti-aliased edges.
bool nearlySameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            // Every channel of every pixel may differ by at most 12 of 255, which absorbs
            // anti-aliasing differences between two paths that cover the same area.
            for (auto [u, v] :
                 { std::pair { p.getRed(), q.getRed() }, { p.getGreen(), q.getGreen() }, { p.getBlue(), q.getBlue() }, { p.getAlpha(), q.getAlpha() } })
                if (std::abs ((int) u - (int) v) > 12)
                    return false;
        }
    return true;
}
} // namespace

TEST (LookRender, buttonLooksFollowTheirStateRules)
{
    juce::SharedResourcePointer<QoCLAF_SvgButton> svg;
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circle;
    juce::SharedResourcePointer<QoCLAF_PauseButton> pause;
    juce::SharedResourcePointer<QoCLAF_SyncButton> sync;
    juce::SharedResourcePointer<QoCLAF_DiceButton> dice;
    juce::SharedResourcePointer<QoCLAF_BackButton> back;
    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrow;
    juce::SharedResourcePointer<QoCLAF_PresetButton> preset;
    juce::SharedResourcePointer<QoCLAF_WaveformButton> wave;
    juce::SharedResourcePointer<QoCLAF_WaveformButton2> wave2;
    // The second look's outline from its property, in the colour the first look uses.
    const auto sameOutline = juce::Colour (0xffd0d0d0).withAlpha (0.38f).toString();

    struct Case
    {
        const char* rule;
        std::function<juce::Image()> a, b;
        bool same;
    };
    // Each case pairs two painting lambdas and states whether their images must match within
    // nearlySameImage's tolerance; several pit a full paint against the background-only paint.
    const Case cases[] = {
        { "a disabled icon button draws its icon in off text when toggled",
          [&] {
              return paintButton ({ *svg, {}, { { "svgname", "power" } }, true, false });
          },
          [&] {
              return paintButton ({ *svg, {}, { { "svgname", "power" } }, false, false });
          },
          true },
        { "a disabled circle-arrow button still follows its toggle",
          [&] {
              return paintButton ({ *circle, {}, {}, true, false });
          },
          [&] {
              return paintButton ({ *circle, {}, {}, false, false });
          },
          false },
        { "a disabled pause button shows no icon",
          [&] {
              return paintButton ({ *pause, {}, {}, false, false });
          },
          [&] {
              return paintButton ({ *pause, {}, {}, false, false }, true);
          },
          true },
        { "a disabled sync button shows no icon",
          [&] {
              return paintButton ({ *sync, {}, {}, true, false });
          },
          [&] {
              return paintButton ({ *sync, {}, {}, true, false }, true);
          },
          true },
        { "a disabled back button shows no icon",
          [&] {
              return paintButton ({ *back, {}, {}, false, false });
          },
          [&] {
              return paintButton ({ *back, {}, {}, false, false }, true);
          },
          true },
        { "a disabled arrow button shows no icon",
          [&] {
              return paintButton ({ *arrow, "<", {}, false, false });
          },
          [&] {
              return paintButton ({ *arrow, "<", {}, false, false }, true);
          },
          true },
        { "a disabled dice button shows only its off fill",
          [&] {
              return paintButton ({ *dice, {}, {}, true, false });
          },
          [&] {
              // The disabled, toggled dice button must match a disabled, untoggled button painted
              // by the pause look with svgname none.
              return paintButton ({ *pause, {}, { { "svgname", "none" } }, false, false });
          },
          true },
        { "an enabled sync button shows its icon",
          [&] {
              return paintButton ({ *sync, {}, {}, true, true });
          },
          [&] {
              return paintButton ({ *sync, {}, {}, true, true }, true);
          },
          false },
        { "a toggled preset button draws in 0xff616263 unless told otherwise",
          [&] {
              // The toggled preset button with no svgoncolor must match one given ff616263, while
              // one given red must differ, so the property replaces that default.
              return paintButton ({ *preset, "Save", {}, true });
          },
          [&] {
              return paintButton ({ *preset, "Save", { { "svgoncolor", "ff616263" } }, true });
          },
          true },
        { "the preset button's toggled colour is its property",
          [&] {
              return paintButton ({ *preset, "Save", {}, true });
          },
          [&] {
              return paintButton ({ *preset, "Save", { { "svgoncolor", "ffff0000" } }, true });
          },
          false },
        { "a preset button \"Bottom\" shows only its background",
          [&] {
              return paintButton ({ *preset, "Bottom" });
          },
          [&] {
              return paintButton ({ *preset, "Bottom" }, true);
          },
          true },
        { "a disabled preset button still shows its icon",
          [&] {
              return paintButton ({ *preset, "Menu", {}, false, false });
          },
          [&] {
              return paintButton ({ *preset, "Menu", {}, false, false }, true);
          },
          false },
        { "the second waveform look shows the rising ramp for \"Down\"",
          [&] {
              // The second look gets the first look's outline colour through outlinecolor, so only
              // the shape it picks for "Down" can differ.
              return paintButton ({ *wave2, "Down", { { "outlinecolor", sameOutline } } });
          },
          [&] {
              return paintButton ({ *wave, "ExpLog" }); // the first look's rising ramp
          },
          true },
        { "and the falling ramp for \"ExpLog\"",
          [&] {
              return paintButton ({ *wave2, "ExpLog", { { "outlinecolor", sameOutline } } });
          },
          [&] {
              // Mirroring the first look's "ExpLog" image turns its rising ramp into the falling
              // one the second look must draw.
              return mirrored (paintButton ({ *wave, "ExpLog" }));
          },
          true },
        { "a 3-pixel scroll thumb not hovered is inset to nothing", [&] { return paintScrollbar (false); }, [&] { return paintScrollbarWithoutThumb(); },
          true },
        { "a hovered one shows", [&] { return paintScrollbar (true); }, [&] { return paintScrollbarWithoutThumb(); }, false },
    };
    // The result is compared with same, so a case that expects a difference fails when both images
    // match within tolerance.
    for (const auto& c : cases)
        EXPECT_EQ (nearlySameImage (c.a(), c.b()), c.same) << c.rule;
}
