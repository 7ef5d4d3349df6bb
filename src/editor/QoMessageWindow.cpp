/*
 * Lays out and paints the notice cover. resized cuts a framed band out of the middle, places a
 * title area inside it and, when there is a message, gives the lower half of that title area to
 * the message. paint fills black, draws the one-pixel frame and fits the text into those areas.
 * getTextFont sizes the text from the title area's height, so it relies on resized having run. A
 * click asks the parent editor to close the window.
 */
#include "editor/QoMessageWindow.h"

#include "editor/QOVantorAudioProcessorEditor.h"

namespace
{
constexpr float messageFontFactor = 0.33f;
}

QoMessageWindow::QoMessageWindow (juce::String titleText, juce::String messageText, float factor, juce::Colour frame,
                                  juce::Colour text, juce::Colour, juce::Colour, juce::Colour, juce::Colour)
    : fontFactor (factor),
      givenFontFactor (factor),
      title (std::move (titleText)),
      message (std::move (messageText)),
      frameColour (frame),
      textColour (text)
{
    setOpaque (true);
}

void QoMessageWindow::resized()
{
    const auto bounds = getLocalBounds();
    // The inset is 35% of the height and is taken from every side, so the frame keeps the middle
    // 30% of the height. For example, a height of 400 gives an inset of 140 and a frame 120 tall.
    const auto inset = (int) (0.35f * (float) bounds.getHeight());
    frameArea = { bounds.getX() + inset, bounds.getY() + inset, juce::jmax (bounds.getWidth() - 2 * inset, 0),
                  juce::jmax (bounds.getHeight() - 2 * inset, 0) };

    // Continuing the example, a frame 120 tall gives a gap of 18. That leaves a title height of
    // 84, and cutting 10% more brings it to 76.
    const auto gap = (int) (0.15f * (float) frameArea.getHeight());
    auto titleHeight = juce::jmax (frameArea.getHeight() - 2 * gap, 0);
    titleHeight -= juce::jmin (titleHeight, (int) (0.1f * (float) titleHeight));
    titleArea = { frameArea.getX() + gap, frameArea.getY() + gap, juce::jmax (frameArea.getWidth() - 2 * gap, 0), titleHeight };

    // Reset on every layout, so a message switches to the smaller fixed factor and a window
    // without one uses the factor it was given.
    fontFactor = givenFontFactor;
    messageArea = {};
    if (message.isNotEmpty())
    {
        fontFactor = messageFontFactor;
        // The message takes the lower half of the title height: 76 gives a message band of 38 and
        // leaves 38 for the title.
        const auto messageHeight = juce::jmin ((int) (0.5f * (float) titleHeight), titleHeight);
        messageArea = { titleArea.getX(), titleArea.getY() + titleHeight - messageHeight, titleArea.getWidth(), messageHeight };
        titleArea.setHeight (titleHeight - messageHeight);
    }
}

void QoMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (frameColour);
    g.drawRect (frameArea, 1);

    g.setColour (textColour);
    g.setFont (getTextFont());
    // The text may wrap onto up to 10 lines and may be squeezed down to 10% of its width to fit.
    g.drawFittedText (title, titleArea, juce::Justification::centred, 10, 0.1f);
    if (message.isNotEmpty())
        g.drawFittedText (message, messageArea, juce::Justification::centred, 10, 0.1f);
}

juce::Font QoMessageWindow::getTextFont() const
{
    // The point height follows the title area, so a message, which halves that area and lowers the
    // factor, shrinks the text.
    return juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight ((float) titleArea.getHeight() * fontFactor);
}

void QoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    // Closing deletes this window: nothing may follow the call.
    if (auto* editor = findParentComponentOfClass<QOVantorAudioProcessorEditor>())
        editor->closeMessageWndw();
}
