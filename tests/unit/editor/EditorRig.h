#pragma once

#include "editor/QOVantorAudioProcessorEditor.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/IgnoreXErrors.h"

#include <memory>

// A processor with its real editor open, as a host holds them.
struct EditorRig
{
    explicit EditorRig (float storedScale = 1.0f)
    {
        ignoreXErrors();
        processor.scaleFactor = storedScale;
        open();
    }

    ~EditorRig() { close(); }

    void open() { editor.reset (dynamic_cast<QOVantorAudioProcessorEditor*> (processor.createEditorIfNeeded())); }
    void close() { editor.reset(); }

    Plugin_MainPanel& mainPanel() { return *editor->getMainPanel(); }

    [[nodiscard]] float hostValue (const juce::String& id) const
    {
        return processor.valueTreeState.getParameter (id)->getValue();
    }

    QOVantorAudioProcessor processor;
    std::unique_ptr<QOVantorAudioProcessorEditor> editor;
};

// Lets the message loop run, so timers and asynchronous updates fire.
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
