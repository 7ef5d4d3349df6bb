#include "panels/fx/FX_PanelRegistry.h"
#include "widgets/rack/FxAddMenuContent.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/fx/AudioFifoFeed.h"
#include "unit/editor/fx/FxRackRig.h"

#include <cmath>

#include <gtest/gtest.h>

#ifndef QO_GALLERY_DIR
#define QO_GALLERY_DIR "gallery"
#endif

namespace
{
juce::String fileNameFor (FxId id)
{
    const auto title = juce::String (FX_PanelKind::of (id).title).toLowerCase().replaceCharacters (" /", "--");
    return "fx-panel-" + juce::String (id).paddedLeft ('0', 2) + "-" + title + ".png";
}
} // namespace

// Pictures for a person to look at: the rack with every built kind in it, each built
// kind's panel on its own, and the add menu, at 100 % in the editor.
TEST (FxRackGallery, writesTheRackAndEveryBuiltPanel)
{
    FxRackRig rig;
    const juce::File folder (QO_GALLERY_DIR);
    folder.createDirectory();

    juce::StringArray tokens { "10" };
    for (FxId id = 1; id < FxIds::numUnits; ++id)
        if (FX_PanelKind::of (id).isBuilt())
            tokens.add (juce::String ((id + 1) * 10));
    rig.load ("FX:" + tokens.joinIntoString (" "));
    pump (FX_UnitPanelBase::powerFollowDelayMs + 200);

    // A sound through the processor's FIFO, which the scope drains while it shows.
    auto& fifo = const_cast<AudioFifo&> (rig.rig.processor.getAudioFifo());
    for (int fed = 0; fed < 8192; pump (20))
        fed += feedFifo (fifo, fifo.fifo.getFreeSpace(), [fed] (int i) { return 0.6f * std::sin ((float) (fed + i) * 0.06f); });

    const auto rackFile = folder.getChildFile ("fx-rack.png");
    savePng (rig.rack->createComponentSnapshot (rig.rack->getLocalBounds(), true, 1.0f), rackFile);
    EXPECT_TRUE (rackFile.existsAsFile());

    for (FxId id = 0; id < FxIds::numUnits; ++id)
    {
        auto* panel = rig.content().findPanel (id);
        if (! FX_PanelKind::of (id).isBuilt())
            continue;
        ASSERT_NE (panel, nullptr) << id;
        const auto file = folder.getChildFile (fileNameFor (id));
        savePng (panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f), file);
        EXPECT_TRUE (file.existsAsFile()) << id;
    }

    // With the rack back to the main filter, the menu offers every built kind.
    rig.content().deleteAll();
    rig.content().showAddMenu (*rig.content().getAddComp (1));
    juce::Component* menu = nullptr;
    pumpUntil (
        [&]
        {
            for (auto* child : rig.rig.editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    menu = box;
            return menu != nullptr;
        });
    ASSERT_NE (menu, nullptr);
    pump (100);
    const auto menuFile = folder.getChildFile ("fx-add-menu.png");
    savePng (menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f), menuFile);
    EXPECT_TRUE (menuFile.existsAsFile());
}
