/*
 * Shows and edits one source term of a math unit. prepareParams binds a hidden slider,
 * sourceHolder, to the slot's source property and binds the visible level bar to its level
 * property, then listens to the source value. Any change to that value, whether from a drop, Clear
 * or elsewhere, reaches updateDisplay through valueChanged. updateDisplay turns the source's short
 * label into a glyph outline coloured by source kind. resized lays out the Clear button, level
 * bar, frame and label area, then redraws.
 */
#include "panels/mod/ModMathSourcePanel.h"

#include "data/ModId.h"
#include "foundation/lookandfeel/QoTypefaces.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/FxModKnob.h"
#include "widgets/controls/QoDragDescription.h"

namespace
{
const juce::Colour noSourceColour { 0xff606060 };
// Indexed by slot: slot 1 stores its source under head + "d0" and its level under head + "j0".
const char* const sourceSuffixes[ModMathSourcePanel::numSlots] { "c0", "d0", "e0" };
const char* const levelSuffixes[ModMathSourcePanel::numSlots] { "i0", "j0", "k0" };

int nearest (float x)
{
    return juce::roundToInt (x);
}
} // namespace

ModMathSourcePanel::ModMathSourcePanel()
{
    addAndMakeVisible (framePath);
    addAndMakeVisible (labelPath);
    framePath.setFill (colorTheme->displayBgColor);
    labelPath.setFill (juce::Colour (0xff909090));
    framePath.setInterceptsMouseClicks (false, false);
    labelPath.setInterceptsMouseClicks (false, false);
    setTooltip ("Drag and drop a modulation source here");

    // sourceHolder is never added as a child. It only holds the bound source number for the
    // attacher and the listener.
    sourceHolder.setSliderStyle (juce::Slider::LinearHorizontal);
    sourceHolder.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    addAndMakeVisible (clearButton);
    clearButton.setButtonText ("Clear");
    clearButton.setLookAndFeel (&clearLook.get());
    clearButton.setTooltip ("Clear the mod source assignment");
    clearButton.setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
    clearButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff6a6a6a));
    clearButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff999999));
    clearButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    clearButton.onClick = [this]
    {
        // Source 0 means no source, which labelFor shows as "--". updateDisplay runs right away so
        // the label clears at once.
        sourceHolder.setValue (0.0, juce::sendNotificationSync);
        updateDisplay();
    };

    addAndMakeVisible (levelBar);
    levelBar.setLookAndFeel (&barLook.get());
    levelBar.setTooltip ("Adjusts the volume of the source signal");
    levelBar.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    levelBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The arc runs from 1.3π to 2.7π, a 1.4π sweep centred on the top.
    levelBar.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    levelBar.setRange (0.0, 1.0, 0.0);
    // Holding Ctrl or Alt swaps between normal and velocity-sensitive dragging.
    levelBar.setVelocityModeParameters (
        1.0, 1, colorTheme->knobVelocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
    levelBar.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    levelBar.setColour (juce::Slider::backgroundColourId, colorTheme->unitBodyColor);
    levelBar.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->displayBgColor);
    levelBar.setColour (juce::Slider::trackColourId, juce::Colour (0xffe0e0e0));
}

ModMathSourcePanel::~ModMathSourcePanel()
{
    // Detach the listener added in prepareParams and the shared looks before the members they
    // refer to go away.
    sourceHolder.getValueObject().removeListener (this);
    clearButton.setLookAndFeel (nullptr);
    levelBar.setLookAndFeel (nullptr);
}

void ModMathSourcePanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head,
                                        int slot)
{
    // An out-of-range slot is clamped: -1 becomes 0 and 5 becomes 2.
    const auto s = (size_t) juce::jlimit (0, numSlots - 1, slot);
    juce::Identifier sourceId (head + sourceSuffixes[s]), levelId (head + levelSuffixes[s]);
    // The source is a whole number from 0 up to the number of source names, default 0 (no source).
    // The level runs 0 .. 1 with default 1.
    attacher.attachToSlider (unitTree, sourceId, 0.0f, { 0.0, (double) sources->sourceNames.size(), 1.0, 1.0 },
                             sourceHolder);
    sourceHolder.getValueObject().addListener (this);
    attacher.attachToSlider (unitTree, levelId, 1.0f, { 0.0, 1.0, 0.0, 1.0 }, levelBar);
}

juce::String ModMathSourcePanel::labelFor (int source)
{
    // Source numbers are 1-based, so source 1 takes shortLabels[0]. Zero, negatives and anything
    // past numSources show "--".
    if (source < 1 || source > ModIds::numSources)
        return "--";
    const juce::SharedResourcePointer<ModSrcHandler> names;
    return names->shortLabels[(size_t) (source - 1)];
}

juce::Colour ModMathSourcePanel::labelColourFor (int source)
{
    // Math outputs reach a slot only from a loaded state; they show in the grey of "no source".
    const auto kindColour = source >= 1 && source <= maxDroppedSource
                                ? FxModKnob::sourceColour (*juce::SharedResourcePointer<QoVantor_ColorTheme>(), source)
                                : noSourceColour;
    return kindColour.brighter (0.1f);
}

void ModMathSourcePanel::updateDisplay()
{
    // Both paths are rebuilt from the areas resized computed.
    juce::Path frame;
    frame.addRoundedRectangle (frameArea, 2.0f);
    framePath.setPath (frame);

    // The value is truncated to an int; the range step of 1 keeps it whole.
    const int v = (int) sourceHolder.getValue();
    shownText = labelFor (v);
    shownColour = labelColourFor (v);

    // The text becomes a filled outline path. The font is 1.1 times the label height, fitted on
    // one line, and may be squeezed to half width before it is shrunk.
    juce::GlyphArrangement glyphs;
    const juce::Font font (juce::Font (getBoldFont()).withHeight (1.1f * labelArea.getHeight()).boldened());
    glyphs.addFittedText (font, shownText, labelArea.getX(), labelArea.getY(), labelArea.getWidth(),
                          labelArea.getHeight(), juce::Justification::centred, 1, 0.5f);
    juce::Path outline;
    glyphs.createPath (outline);
    labelPath.setPath (outline);
    labelPath.setFill (shownColour);
}

int ModMathSourcePanel::droppableSource (const SourceDetails& details)
{
    // A disabled panel, or a drag from another editor, refuses every drop.
    if (! isEnabled() || ! QoDragDescription::isFromSameEditor (details, *this))
        return -1;
    const int channel = QoDragDescription::sourceIndex (details.description.toString());
    // The description carries a 0-based channel, and source = channel + 1. Channel 51 gives 52 and
    // is accepted; channel 52 would give 53 and returns -1.
    return channel >= 0 && channel + 1 <= maxDroppedSource ? channel + 1 : -1;
}

bool ModMathSourcePanel::isInterestedInDragSource (const SourceDetails& details)
{
    // Refusing what it will not store passes the drag on to the panel (reordering).
    return droppableSource (details) > 0;
}

void ModMathSourcePanel::itemDropped (const SourceDetails& details)
{
    if (const int source = droppableSource (details); source > 0)
        sourceHolder.setValue (source, juce::sendNotificationAsync);
    // Runs even for a refused drop, redrawing the unchanged label.
    updateDisplay();
}

void ModMathSourcePanel::valueChanged (juce::Value&)
{
    updateDisplay();
}

void ModMathSourcePanel::enablementChanged()
{
    // When disabled, the slot hides only its label; the frame, Clear button and level bar stay.
    labelPath.setVisible (isEnabled());
}

void ModMathSourcePanel::resized()
{
    // Example at 300 by 100: cw is 99, k is 10 and t is 20, so Clear sits at (211, 20, 89, 60).
    // The bar is 201 wide and 21 high at y 79. h3 is about 76.2, so the frame is 199 by about 74.2
    // at (1, 1), and the label is inset about 9.1.
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float cw = juce::jmin (0.33f * w, w);

    const int c = nearest (cw);
    // k is the gap left of Clear: 23% of the Clear column, kept within 1 .. 10 pixels and never
    // wider than the column.
    const int k = juce::jmin (juce::jlimit (1, 10, (int) (0.23f * (float) c)), c);
    const int hn = nearest (h);
    const int t = (int) (0.2f * (float) hn);
    clearButton.setBounds (nearest (w - cw) + k, t, juce::jmax (c - k, 0), juce::jmax (hn - 2 * t, 0));

    const float bh = juce::jmin (0.21f * h, h);
    levelBar.setBounds (0, nearest (h - bh), nearest (w - cw), nearest (bh));

    const float h2 = h - bh;
    const float h3 = h2 - juce::jmin (0.035f * h2, h2);
    frameArea = { 1.0f, 1.0f, juce::jmax (w - cw - 2.0f, 0.0f), juce::jmax (h3 - 2.0f, 0.0f) };
    // The label inset is 12% of h3, at least 1 and at most 12 pixels.
    const float e = 0.12f * h3 < 1.0f ? 1.0f : juce::jmin (0.12f * h3, 12.0f);
    labelArea = frameArea.reduced (e);

    updateDisplay();
}

void ModMathSourcePanel::paint (juce::Graphics& g)
{
    // Only the body is filled here; the frame, label, bar and button draw themselves as children.
    g.fillAll (colorTheme->unitBodyColor);
}
