#pragma once

#include "editor/QOVantorAudioProcessorEditor.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/IgnoreXErrors.h"
#include "support/MessageLoop.h"
#include "widgets/controls/FxModKnob.h"

#include <memory>
#include <vector>

// Every component of that type below root, depth first.
template <typename Wanted>
std::vector<Wanted*> findDescendants (juce::Component& root)
{
    std::vector<Wanted*> found;
    for (auto* child : root.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*> (child))
            found.push_back (wanted);
        const auto deeper = findDescendants<Wanted> (*child);
        found.insert (found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

// The first component of that type below root, depth first, or null: menus, call-out
// boxes and dialogs that the editor shows inside itself.
template <typename Wanted>
Wanted* findDescendant (juce::Component& root)
{
    const auto found = findDescendants<Wanted> (root);
    return found.empty() ? nullptr : found.front();
}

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

    // Runs the loop until the modulation rack has rebuilt its row from the stored order, as
    // it does a moment after opening (its first "+" slot shows then), and each unit panel
    // in it follows its power, as it does a moment after it is built. Panels held before
    // that would be replaced under a test.
    bool awaitModRack()
    {
        const auto& content = mainPanel().modRackPanel.rackContent;
        return pumpUntil (
            [&content]
            {
                for (int i = 0; i < content.getNumUnits(); ++i)
                    if (! content.getUnitPanel (i)->isFollowingPower())
                        return false;
                return content.getAddComp (0) != nullptr;
            });
    }

    // Brings now what timers bring a moment after a settle, on a slow machine after the test
    // has read the state: every modulation slot below root hears the editor (a slot binds
    // itself a second or two after it is built), then the rack's units, which the processor
    // announces on a timer of its own. A slot lets go of an amount without a source, and of
    // a source whose unit is not in the rack, its amount a message later.
    bool slotsHearTheEditor (juce::Component& root)
    {
        for (auto* slot : findDescendants<FxModKnob> (root))
            slot->setListenerIfNotYet();
        auto& modData = processor.getModData();
        modData.unitListChanged = true;
        return pumpUntil ([&modData] { return ! modData.unitListChanged.load(); }) && awaitPostedMessages() && awaitPostedMessages();
    }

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
