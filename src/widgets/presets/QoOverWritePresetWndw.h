#pragma once

#include "foundation/lookandfeel/QoCLAF_TextButtons.h"

#include <JuceHeader.h>

#include <functional>
#include <optional>

/** The unit panels' overwrite question: a message above "Overwrite" (command id 0) and
    "Save as new" (command id 1), shown in a call-out box. A click reports the button's
    command id and closes the box. */
class QoOverWritePresetWndw : public juce::Component
{
public:
    QoOverWritePresetWndw (std::function<void (int)> onButton, juce::String message, juce::Colour background,
                           juce::Colour text, juce::Colour button, juce::Colour buttonOn, juce::Colour textOff,
                           juce::Colour textOn);

    // Shows the question next to anchor, sized from the editor's current size.
    static void launch (juce::Component& editor, juce::Component& anchor, std::function<void (int)> onButton);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}

    juce::TextButton& getButton (int commandId) { return commandId == 0 ? overwriteButton : saveAsNewButton; }
    [[nodiscard]] const juce::String& getMessage() const noexcept { return message; }
    [[nodiscard]] juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

protected:
    // The questions of the editor and the snapshot buttons draw their buttons as options.
    void useDirButtonLook();

private:
    void exitWndw (juce::Button* button);

    std::function<void (int)> onButton;
    juce::String message;
    juce::Colour backgroundColour, textColour;
    juce::Rectangle<int> textArea;
    // Declared before the buttons, so it outlives them.
    std::optional<juce::SharedResourcePointer<QoCLAF_DirButton>> dirButtonLook;
    juce::TextButton overwriteButton { "Overwrite" }, saveAsNewButton { "Save as new" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoOverWritePresetWndw)
};
