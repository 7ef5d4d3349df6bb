#include "data/FxDataHandler.h"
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

// What a running unit would leave for the displays: meter levels and responses, one
// magnitude per 0.013 of the width from 25 Hz.
void injectDisplayData (FxDataHandler& data)
{
    auto response = [] (auto dBAt)
    {
        std::vector<double> magnitudes;
        for (int i = 0; i < 80; ++i)
            magnitudes.push_back (juce::Decibels::decibelsToGain ((double) dBAt ((double) i)));
        return magnitudes;
    };
    auto threeBand = response (
        [] (double i)
        {
            return 5.0 * std::exp (-std::pow ((i - 12.0) / 9.0, 2.0)) - 4.0 * std::exp (-std::pow ((i - 42.0) / 10.0, 2.0))
                + 3.0 / (1.0 + std::exp (-(i - 66.0) / 3.0));
        });
    auto tilt = response ([] (double i) { return 6.0 * std::tanh ((i - 38.0) / 12.0); });
    for (auto [record, magnitudes] : { std::pair { &data.threeBandEqData.response, threeBand }, std::pair { &data.tiltEqData.response, tilt } })
        *record = magnitudes;
    data.threeBandEqData.responseChanged = true;
    data.tiltEqData.responseChanged = true;
    data.compData.meterLevels = { 0.4f, 0.7f };
    data.compData.meterValue = 0.3f;
    data.gateData.meterLevels = { 0.2f };
    // The tremolo-pan's wave: a bent sine with its left-right offset.
    data.trePanData.shape.value = 0.3f;
    data.trePanData.depth.value = 0.8f;
    data.trePanData.lrOffset.value = 0.25f;
}
// The pictures side by side in rows no wider than maxWidth, in their order.
juce::Image contactSheet (const std::vector<juce::Image>& pictures, int maxWidth)
{
    constexpr int gap = 4;
    std::vector<juce::Point<int>> places;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const auto& picture : pictures)
    {
        if (x > 0 && x + picture.getWidth() > maxWidth)
        {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back ({ x, y });
        x += picture.getWidth() + gap;
        rowHeight = juce::jmax (rowHeight, picture.getHeight());
        width = juce::jmax (width, x - gap);
    }
    juce::Image sheet (juce::Image::RGB, juce::jmax (width, 1), juce::jmax (y + rowHeight, 1), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::black);
    for (size_t i = 0; i < pictures.size(); ++i)
        g.drawImageAt (pictures[i], places[i].x, places[i].y);
    return sheet;
}
} // namespace

// Pictures for a person to look at: the rack with every kind in it, each kind's panel on
// its own and all of them on one sheet, and the add menu, at 100 % in the editor.
TEST (FxRackGallery, writesTheRackAndEveryPanel)
{
    FxRackRig rig;
    const juce::File folder (QO_GALLERY_DIR);
    folder.createDirectory();

    juce::StringArray tokens { "10" };
    for (FxId id = 1; id < FxIds::numUnits; ++id)
        tokens.add (juce::String ((id + 1) * 10));
    rig.load ("FX:" + tokens.joinIntoString (" "));
    injectDisplayData (rig.rig.processor.getFxData());
    // The displays start polling within a second of showing.
    pump (1400);

    // A sound through the processor's FIFO, which the scope drains while it shows.
    auto& fifo = rig.rig.processor.getAudioFifo();
    for (int fed = 0; fed < 8192; pump (20))
        fed += feedFifo (fifo, fifo.fifo.getFreeSpace(), [fed] (int i) { return 0.6f * std::sin ((float) (fed + i) * 0.06f); });

    const auto rackFile = folder.getChildFile ("fx-rack.png");
    savePng (rig.rack->createComponentSnapshot (rig.rack->getLocalBounds(), true, 1.0f), rackFile);
    EXPECT_TRUE (rackFile.existsAsFile());

    std::vector<juce::Image> panels;
    for (FxId id = 0; id < FxIds::numUnits; ++id)
    {
        auto* panel = rig.content().findPanel (id);
        ASSERT_NE (panel, nullptr) << id;
        const auto file = folder.getChildFile (fileNameFor (id));
        panels.push_back (panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f));
        savePng (panels.back(), file);
        EXPECT_TRUE (file.existsAsFile()) << id;
    }
    const auto sheetFile = folder.getChildFile ("fx-panels.png");
    savePng (contactSheet (panels, 1400), sheetFile);
    EXPECT_TRUE (sheetFile.existsAsFile());

    // With the rack back to the main filter, the menu offers every kind.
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
