#pragma once

#include "panels/mod/Mod_MainPanel.h"
#include "support/ScopedHome.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/mod/ModPanelTestSupport.h"

#include <stdexcept>
#include <utility>
#include <vector>

// The real editor on the desktop with its modulation rack, and the processor running
// blocks, so unit panels are built, shown and fed by the engines as in a host.
struct ModRackRig
{
    ModRackRig()
    {
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        rig.processor.prepareToPlay (48000.0, blockSize);
        rig.awaitModRack();
    }

    ~ModRackRig() { rig.processor.releaseResources(); }

    // Every key a new unit of the kind gets, with its default, in the order they are written.
    static std::vector<std::pair<juce::String, double>> defaultsOf (ModKind kind)
    {
        std::vector<std::pair<juce::String, double>> defaults;
        ModUnitControls::of (kind).forEachDefault ([&defaults] (const juce::String& key, double value) { defaults.emplace_back (key, value); });
        return defaults;
    }

    Mod_CenterContent& content() { return rig.mainPanel().modRackPanel.rackContent; }

    // Adds a unit at the end of the rack, as the add menu does, once it has settled.
    template <typename Panel>
    Panel& add (ModId unit)
    {
        content().addModule (unit, content().getNumUnits());
        rig.awaitModRack();
        auto* panel = dynamic_cast<Panel*> (content().findPanel (unit));
        if (panel == nullptr)
            throw std::runtime_error ("no panel for unit " + std::to_string (unit));
        return *panel;
    }

    // Runs the audio for a while: noise in, the engines publishing their displays.
    void render (int blocks, float level = 0.5f)
    {
        juce::AudioBuffer<float> buffer (rig.processor.getTotalNumInputChannels(), blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, level * (random.nextFloat() - 0.5f));
            rig.processor.processBlock (buffer, midi);
        }
    }

    juce::ValueTree unitTree (const juce::String& head) { return rig.processor.modMainTree.getChildWithName (head); }
    juce::UndoManager& undo() { return rig.processor.undoManager; }

    static constexpr int blockSize = 256;
    ScopedHome home;
    EditorRig rig;
    juce::Random random { 5 };
};

// A unit preset as a file holds it: each property under the last two characters of its ID.
inline juce::ValueTree unitPresetOf (std::initializer_list<std::pair<const char*, juce::var>> values)
{
    juce::ValueTree preset ("Preset");
    for (const auto& [name, value] : values)
        preset.setProperty (name, value, nullptr);
    return preset;
}
