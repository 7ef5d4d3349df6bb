/*
 * Builds the vowel filter's panel and switches its vowel box between two views. In the plain view,
 * the Vowel knob c0 picks one of five vowels. With the Morph toggle g0 on, three vowel number
 * boxes and the l0 morph slider with its slots take its place. The constructor styles these
 * widgets and reacts to every change of g0. On each layout, layOutBody reads the toggle, records
 * it in morphShown and sets bounds and visibility for the chosen view. It then places the
 * character box (h0, bound in bindOwnControl) and the Smooth, Gain and Mix row.
 */
#include "panels/fx/FX_VowelPnl.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/controls/NumboxSetUp.h"

namespace
{
const char* const vowels[] { "A", "E", "I", "O", "U" };
constexpr auto vowelText = UnitValueText::named (vowels);
// The vowels are indexed 0 to 4, so 4 is the top of every vowel control's range.
constexpr double lastVowel = 4.0;

constexpr juce::uint32 bodyColour = 0xff4e4e4e, boxColour = 0xff222222, captionText = 0xffd0d0d0;
constexpr juce::uint32 vowelBoxOutline = 0xff707070;

const UnitControl controls[] {
    UnitControl::toggle ("g0", "Morph", "Activate the vowel morph mode", false).withFontSize (1.0f),
    UnitControl::own ("h0", "", 0.0f, 0.0, 2.0, 1.0),
    UnitControl::knob ("c0", "Vowel", "Sets the vowel", 0.0f, vowelText).withRange (0.0, lastVowel, 1.0).withCaption (boxColour, captionText, 0.95f),
    UnitControl::knob ("d0", "Smooth", "Sets the smoothness of the vowel change", 0.5f, UnitValueText::percent()).withCaption (bodyColour, captionText, 0.8f),
    UnitControl::knob ("e0", "Gain", "Sets the output gain", 0.5f, UnitValueText::gainDb (10.0)).drawnBipolar(),
    UnitControl::knob ("f0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
    UnitControl::slotted ("l0", "", "Morphs the 3 vowels", 0.0f),
    UnitControl::numbox ("i0", "", "Sets the vowel", 0.0f, vowelText).withRange (0.0, lastVowel, 1.0).withFontSize (0.81f),
    UnitControl::numbox ("j0", "", "Sets the vowel", 1.0f, vowelText).withRange (0.0, lastVowel, 1.0).withFontSize (0.81f),
    UnitControl::numbox ("k0", "", "Sets the vowel", 3.0f, vowelText).withRange (0.0, lastVowel, 1.0).withFontSize (0.81f),
};

// The order is left, centre, right, matching xs in layOutBody.
const char* const vowelBoxes[] { "i0", "j0", "k0" };

const FxPanelDescription formant { 0.78f, { controls, UnitInitOrder::tableOrder }, FxPanelDescription::Layout::own, 0.85f, 0.65f };
} // namespace

const FxPanelDescription& FX_VowelPnl::description() { return formant; }

FX_VowelPnl::FX_VowelPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, formant)
{
    const auto& t = *colorTheme;
    // One path holds both the vowel box and the character box. It is set in layOutBody, drawn
    // behind everything and ignores clicks.
    boxes.setFill (t.displayBgColor);
    boxes.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (boxes);
    boxes.toBack();
    addAndMakeVisible (character);

    // The Vowel knob: an outlined box with its slots beside it.
    auto& vowel = *dynamic_cast<QoModulatableKnob*> (getControl ("c0"));
    // This turns the Vowel knob into an outlined number box. Its slots sit beside it and get a
    // lighter outline.
    setUpNumbox (vowel, { t.knobThumbBaseColor, formant.knobFontSize, 1, 0.77f }, "Sets the vowel", t);
    vowel.knob.setName ("Vowel");
    for (auto& slot : vowel.modKnobs)
        slot.setOutlineColor (t.displayBgColor.brighter (0.2f));
    vowel.setBgColor (t.displayBgColor);
    vowel.knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (vowelBoxOutline));
    vowel.knob.setColour (juce::Slider::textBoxBackgroundColourId, t.displayBgColor);
    vowel.knob.getProperties().set (QoPropKey::outline, 1);

    for (const auto* key : vowelBoxes)
        getValueSlider (key)->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (vowelBoxOutline));

    auto& morphSlider = *getValueSlider ("l0");
    // This look and the Morph toggle's look are reset to nullptr in the destructor.
    morphSlider.setLookAndFeel (sliderLook);
    morphSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    morphSlider.setColour (juce::Slider::backgroundColourId, t.displayBgColor);
    morphSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    morphSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    getSlots ("l0")->setThumbAndBgColor (t.displayBgColor.brighter (0.2f), t.displayBgColor);

    auto& morph = *dynamic_cast<juce::TextButton*> (getControl ("g0"));
    morph.setLookAndFeel (morphLook);
    QoLookProps::writeColour (morph, QoPropKey::outlineColor, t.selectorOnColor.darker (0.5f));
    QoSelectorButtons::setColours (morph, t.selectorOnColor, t.displayBgColor, t.selectorTextOffColor.darker (0.2f), t.selectorTextOnColor);
    // Any change of the toggle, not only a click, switches the view.
    morph.onStateChange = [this]
    {
        // onStateChange also fires on hover and press. Comparing against morphShown means only a
        // real change of the toggle re-lays out the panel.
        if (isMorphOn() != morphShown)
            morphButtonClicked();
    };
}

FX_VowelPnl::~FX_VowelPnl()
{
    getControl ("g0")->setLookAndFeel (nullptr);
    getControl ("l0")->setLookAndFeel (nullptr);
}

void FX_VowelPnl::bindOwnControl (const UnitControl& row, QoParamAttacher& attacher)
{
    if (juce::String (row.key) == "h0")
        character.prepareParams (unitTree, attacher, paramId (row.key).toString());
}

bool FX_VowelPnl::isMorphOn() const { return dynamic_cast<juce::Button*> (getControl ("g0"))->getToggleState(); }

// The whole view switch happens in layOutBody.
void FX_VowelPnl::morphButtonClicked() { resized(); }

void FX_VowelPnl::layOutBody (juce::Rectangle<int> inner)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    // The vowel box takes 43% of the height, less a gap of 6% of that, kept between 1 and 8
    // pixels. For example, H = 200 gives t of about 86 and Hv of about 81.
    const auto t = truncPart (H, 0.43f);
    const auto Hv = t - juce::jmin (juce::jlimit (1, 8, truncMul (t, 0.06f)), t);
    const juce::Rectangle<int> vowelBox { X, Y, W, Hv };

    // The vowel box: a header row with the caption and Morph, the view below it.
    auto V = vowelBox.reduced (truncMul (Hv, 0.1f));
    auto header = V.removeFromTop (truncPart (V.getHeight(), 0.28f));
    header = header.reduced (truncMul (V.getWidth(), 0.02f), 0);
    // In the header, Morph takes the right 41%. The caption takes the rest, less a tenth of the
    // header width at its right.
    getControl ("g0")->setBounds (header.removeFromRight (truncPart (header.getWidth(), 0.41f)));
    getCaption ("c0")->setBounds (header.withTrimmedRight (truncPart (header.getWidth(), 0.1f)));

    // Recording the view here lets the toggle's handler tell whether the drawn view is stale.
    morphShown = isMorphOn();
    auto view = V;
    if (morphShown)
    {
        view.removeFromTop (truncPart (view.getHeight(), 0.22f));
        // The slot column is 18% of the box width on the right, and the slots fill its right 70%.
        auto slotColumn = view.removeFromRight (truncPart (V.getWidth(), 0.18f));
        getSlots ("l0")->setBounds (slotColumn.withTrimmedLeft (truncPart (slotColumn.getWidth(), 0.3f)));
        auto band = view.removeFromTop (truncPart (view.getHeight(), 0.62f));
        const auto boxWidth = truncPart (band.getWidth(), 0.19f);
        const auto boxHeight = band.getHeight() - truncPart (band.getHeight(), 0.2f);
        // The boxes are placed left-aligned, centred and right-aligned. A 200-pixel band with
        // 38-pixel boxes puts them at offsets 0, 81 and 162.
        const int xs[] { band.getX(), band.getX() + band.getWidth() / 2 - boxWidth / 2, band.getRight() - boxWidth };
        for (int i = 0; i < 3; ++i)
            getControl (vowelBoxes[i])->setBounds (xs[i], band.getY(), boxWidth, boxHeight);
        // The morph slider gets what is left below the band.
        getControl ("l0")->setBounds (view);
    }
    else
    {
        view.removeFromTop (truncPart (view.getHeight(), 0.32f));
        view.removeFromBottom (truncPart (view.getHeight(), 0.08f));
        getControl ("c0")->setBounds (view.reduced (truncMul (V.getWidth(), 0.1f), 0));
    }
    // Visibility is set on every layout, so only the chosen view's controls show.
    for (const auto* key : vowelBoxes)
        getControl (key)->setVisible (morphShown);
    getControl ("l0")->setVisible (morphShown);
    getSlots ("l0")->setVisible (morphShown);
    getControl ("c0")->setVisible (! morphShown);

    // The character box follows the vowel box's height.
    const auto boxHeight = juce::jmin (truncMul (Hv, 0.41f), H - t);
    const juce::Rectangle<int> characterBox { X, Y + t, W, boxHeight };
    // The widget is inset vertically by 13% of the box height, kept between 1 and 8 pixels, and by
    // 1 pixel on each side.
    const auto u = juce::jlimit (1, 8, truncMul (boxHeight, 0.13f));
    character.setBounds (X + 1, characterBox.getY() + u, juce::jmax (0, W - 2), juce::jmax (0, boxHeight - 2 * u));
    juce::Path path;
    path.addRoundedRectangle (vowelBox.toFloat(), 2.0f);
    path.addRoundedRectangle (characterBox.toFloat(), 2.0f);
    boxes.setPath (path);

    // The knob row starts a quarter of the character box's height below that box, plus 1 to 12
    // more pixels.
    const auto rowTop = characterBox.getBottom() + truncMul (boxHeight, 0.25f) + juce::jlimit (1, 12, truncMul (Hv, 0.009f));
    const auto Hk = truncPart (juce::jmax (0, Y + H - rowTop), 0.99f);
    const auto column = truncMul (W, 0.31f), spacing = truncMul (W, 0.03f);
    const auto Hc = truncPart (Hk, 0.28f);
    const auto captionHeight = Hc - juce::jmin (juce::jlimit (1, 8, truncMul (Hc, 0.1f)), Hc);
    // Three 31% columns with two 3% gaps fill 99% of the width, and the row is centred. W = 200
    // gives 62-pixel columns, 6-pixel gaps and a start 1 pixel in.
    auto x = X + (int) ((W - 3 * column - 2 * spacing) * 0.5);
    for (const auto* key : { "d0", "e0", "f0" })
    {
        getCaption (key)->setBounds (x, rowTop, column, captionHeight);
        getControl (key)->setBounds (x, rowTop + Hc, column, Hk - Hc);
        x += column + spacing;
    }
}
