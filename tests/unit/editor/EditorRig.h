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

    // On the desktop and in front: in a background process JUCE closes popup menus and
    // call-out boxes by itself within a fraction of a second.
    void showInFront()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        editor->grabKeyboardFocus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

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

// Runs the message loop until `done` holds, or five seconds have passed: the parameter
// state writes host parameters into its tree on a timer that slows down when idle, and
// timers run late on a loaded machine.
template <typename Predicate>
bool pumpUntil (Predicate done)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        pump (10);
    return done();
}

// The first component of that type below root, depth first, or null: menus, call-out
// boxes and dialogs that the editor shows inside itself.
template <typename Wanted>
Wanted* findDescendant (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Wanted*> (child))
            return found;
        if (auto* deeper = findDescendant<Wanted> (*child))
            return deeper;
    }
    return nullptr;
}
