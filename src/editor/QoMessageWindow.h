#pragma once

#include <JuceHeader.h>

/** The editor's notice: a title and an optional message in a framed band across the
    middle of a black cover over the whole editor. Any click closes it, through the
    editor, which owns and deletes it. */
class QoMessageWindow : public juce::Component
{
public:
    // Colours: the frame and the text; the last four belong to the owner's palette and
    // are not drawn here.
    QoMessageWindow (juce::String title, juce::String message, float fontFactor, juce::Colour frame, juce::Colour text,
                     juce::Colour, juce::Colour, juce::Colour, juce::Colour);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    [[nodiscard]] juce::Rectangle<int> getFrameArea() const { return frameArea; }
    [[nodiscard]] juce::Rectangle<int> getTitleArea() const { return titleArea; }
    [[nodiscard]] juce::Rectangle<int> getMessageArea() const { return messageArea; }
    // Sized by its point height: title-area height times the font factor.
    [[nodiscard]] juce::Font getTextFont() const;
    [[nodiscard]] const juce::String& getTitle() const { return title; }
    [[nodiscard]] const juce::String& getMessage() const { return message; }

private:
    juce::Rectangle<int> titleArea, messageArea, frameArea;
    float fontFactor;
    const float givenFontFactor;
    const juce::String title, message;
    const juce::Colour frameColour, textColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoMessageWindow)
};
