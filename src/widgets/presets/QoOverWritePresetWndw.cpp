/*
 * Builds the overwrite question shown in a call-out box: the constructor wires both buttons to
 * exitWndw, which closes the box and reports the clicked button's command id. resized derives the
 * text area and button bounds from the window's size, and paint draws the message into that area.
 */
#include "widgets/presets/QoOverWritePresetWndw.h"

QoOverWritePresetWndw::QoOverWritePresetWndw (std::function<void (int)> onClick, juce::String text, juce::Colour background,
                                              juce::Colour textCol, juce::Colour button, juce::Colour buttonOn,
                                              juce::Colour textOff, juce::Colour textOn)
    : onButton (std::move (onClick)), message (std::move (text)), backgroundColour (background), textColour (textCol)
{
    // With no command manager, setCommandToTrigger only stores the id: overwriteButton gets 0 and
    // saveAsNewButton 1, read back in exitWndw.
    int commandId = 0;
    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        b->setCommandToTrigger (nullptr, commandId++, false);
        b->setColour (juce::TextButton::buttonOnColourId, buttonOn);
        b->setColour (juce::TextButton::buttonColourId, button);
        b->setColour (juce::TextButton::textColourOffId, textOff);
        b->setColour (juce::TextButton::textColourOnId, textOn);
        b->onClick = [this, b] { exitWndw (b); };
        addAndMakeVisible (*b);
    }
}

void QoOverWritePresetWndw::launch (juce::Component& editor, juce::Component& anchor, std::function<void (int)> onButton)
{
    auto window = std::make_unique<QoOverWritePresetWndw> (std::move (onButton), "Overwrite existing file?",
                                                           juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                                           juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                                           juce::Colour (0xffdddddd), juce::Colour (0xff303030));
    // About a fifth by a sixth of the editor: a 1000 by 600 editor gives a 190 by 96 window.
    window->setSize ((int) ((float) editor.getWidth() * 0.19f), (int) ((float) editor.getHeight() * 0.16f));
    // The box takes ownership of the window and points at the anchor's bounds, converted into the
    // editor's coordinates.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), editor.getLocalArea (&anchor, anchor.getLocalBounds()), &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffaaaaaa));
}

void QoOverWritePresetWndw::useDirButtonLook()
{
    auto& look = dirButtonLook.emplace();
    for (auto* b : { &overwriteButton, &saveAsNewButton })
        b->setLookAndFeel (&look.get());
}

void QoOverWritePresetWndw::exitWndw (juce::Button* button)
{
    const auto commandId = button->getCommandID();
    // The box deletes this window, so everything needed afterwards is taken first.
    auto report = onButton;
    // Outside a call-out box, as in a test, the click is still reported.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
    if (report != nullptr)
        report (commandId);
}

void QoOverWritePresetWndw::resized()
{
    const auto bounds = getLocalBounds();
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    // Worked for a 200 by 100 window: k 15, text area (15, 21, 170, 15); below 37, rest 62, margin
    // 20, innerWidth 160, buttonWidth 69, pad 16, band 30, gap 3, top 56; buttons (20, 56, 69, 27)
    // and (111, 56, 69, 27).
    const auto k = (int) (0.15 * h);
    const auto textTop = (int) (0.21 * h);
    const auto textHeight = juce::jmax ((int) (0.155 * h), 0);
    textArea = { x + k, textTop, juce::jmax (w - 2 * k, 0), textHeight };

    const auto below = textTop + textHeight + 1;
    const auto last = y + h - 1;
    // The jmax and jmin calls keep every size at zero or above when the window is tiny.
    const auto rest = juce::jmax (last - below, 0);
    const auto margin = (int) (0.1 * w);
    const auto innerWidth = juce::jmax (w - 2 * margin, 0);
    const auto buttonWidth = juce::jmax ((int) (0.435 * innerWidth), 0);
    const auto pad = (int) (0.26 * rest);
    const auto band = juce::jmax (rest - 2 * pad, 0);
    const auto gap = juce::jmin ((int) (0.1 * band), band);
    const auto top = juce::jmin (below, last) + pad + gap;

    const juce::Rectangle<int> areas[] { { x + margin, top, buttonWidth, band - gap },
                                         { x + margin + innerWidth - buttonWidth, top, buttonWidth, band - gap } };
    // An empty area leaves its button where it was.
    if (! areas[0].isEmpty())
        overwriteButton.setBounds (areas[0]);
    if (! areas[1].isEmpty())
        saveAsNewButton.setBounds (areas[1]);
}

void QoOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    // The font's point height follows the text area's height; drawFittedText keeps the message to
    // one line and may squeeze it to a tenth of its width.
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.91f * (float) textArea.getHeight()));
    g.drawFittedText (message, textArea, juce::Justification::centred, 1, 0.1f);
}
