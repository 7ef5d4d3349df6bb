#pragma once

#include "panels/fx/FX_MainPanel.h"
#include "support/ScopedHome.h"
#include "unit/editor/EditorRig.h"

#include <gtest/gtest.h>

#include <vector>

// The real editor on the desktop with the effect rack added over its modulation rack's
// zone: the rack's calls up to the editor (message windows, the processor, the main
// panel) find it as they would in an editor that shows the rack.
struct FxRackRig
{
    FxRackRig()
    {
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        auto& main = rig.mainPanel();
        rack = std::make_unique<FX_MainPanel> (rig.processor.valueTreeState, tree(), rig.processor.getFxData(), rig.processor.getParamAttacher());
        main.addAndMakeVisible (*rack);
        rack->setBounds (main.getRackZone().toNearestInt());
        EXPECT_TRUE (awaitRack()) << "the rack rebuilds from the stored order";
    }

    FX_CenterContent& content() { return rack->content; }
    juce::ValueTree tree() { return rig.processor.fxMainTree; }
    juce::String order() { return tree().getProperty ("F_Z0_b0").toString(); }
    juce::ValueTree unitTree (const juce::String& head) { return tree().getChildWithName (head); }

    // What a state load does: the tree changes, then the rack rebuilds from it.
    void load (const juce::var& rackOrder)
    {
        if (rackOrder.isVoid())
            tree().removeProperty ("F_Z0_b0", nullptr);
        else
            tree().setProperty ("F_Z0_b0", rackOrder, nullptr);
        rack->presetChanged();
        pump (40);
    }

    std::vector<FxId> units()
    {
        std::vector<FxId> ids;
        for (const auto& entry : content().getOrder())
            ids.push_back (entry.id);
        return ids;
    }

    std::vector<FxId> engineOrder()
    {
        const auto order = rig.processor.getFxData().getRackOrder();
        return { order.begin(), order.end() };
    }

    template <typename Panel>
    Panel* panel (FxId id)
    {
        return dynamic_cast<Panel*> (content().findPanel (id));
    }

    // Runs the loop until the row has rebuilt from the stored order, as it does a moment
    // after opening (its first "+" slot shows then), and each unit panel in it follows its
    // power, as it does a moment after it is built. Panels held before that would be
    // replaced under a test.
    bool awaitRack()
    {
        return pumpUntil (
            [this]
            {
                for (const auto& entry : content().getOrder())
                    if (auto* unit = content().findPanel (entry.id); unit != nullptr && ! unit->isFollowingPower())
                        return false;
                return content().getAddComp (0) != nullptr;
            });
    }

    void undo() { undoOrRedo (0); }
    void redo() { undoOrRedo (1); }

    // The row follows the restored trees a moment later, and a panel it builds again
    // follows its power a moment after that.
    void undoOrRedo (int redo)
    {
        rig.editor->triggerUndoRedo (redo);
        EXPECT_TRUE (pumpUntil ([this] { return rowFollowsTree(); }) && awaitRack()) << "the row follows the restored trees";
    }

    bool rowFollowsTree()
    {
        for (const auto& entry : content().getOrder())
            if (auto* unit = content().findPanel (entry.id); unit != nullptr && unit->getUnitTree().getParent() != tree())
                return false;
        return content().getCurOrderState() == order();
    }

    ScopedHome home;
    EditorRig rig;
    std::unique_ptr<FX_MainPanel> rack;
};
