// The README's pictures: the editor as a host shows it, with audio running through the
// plug-in so that every display draws what it draws in a DAW. They are written to the
// build folder as readme-editor.png and readme-editor-rack.png; docs/ keeps copies.
#include "unit/editor/HostParams.h"
#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

namespace
{
// Audio through the plug-in while the message loop runs, as a host's two threads do,
// until `done` holds or a minute has passed, which only bounds a failing wait.
template <typename Predicate>
bool playUntil (ModRackRig& rack, Predicate done)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
    {
        rack.render (4);
        pump (10);
    }
    return done();
}

void play (ModRackRig& rack, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    playUntil (rack, [end] { return juce::Time::getMillisecondCounter() >= end; });
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (ReadmePictures, theEditorWithItsDisplaysDrawnFromRunningAudio)
{
    ModRackRig rack;
    auto& editor = *rack.rig.editor;
    auto& display = rack.rig.mainPanel().filterPanel.svfPanel.display;
    const auto displayArea = editor.getLocalArea (&display, display.getLocalBounds());
    const auto idle = editor.createComponentSnapshot (displayArea, true, 1.0f);

    // A resonant low-pass, as a user would dial it in.
    setHost (rack.rig, "A1_a0", 0.55f);
    setHost (rack.rig, "A1_b0", 0.65f);
    ASSERT_TRUE (playUntil (rack, [&] { return ! display.curve.getPath().isEmpty(); }));
    play (rack, 300);
    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    savePng (picture, snapshotFile ("readme-editor.png"));
    EXPECT_GT (differingPixels (idle, picture.getClippedImage (displayArea)), 500) << "the response curve is drawn";

    // A few units in the rack, their displays fed by the running engines.
    rack.rig.processor.modMainTree.setProperty ("M_Z0_b0", "MOD:10 90 131 170 250 330", nullptr);
    rack.rig.mainPanel().modRackPanel.presetChanged();
    play (rack, 1500);
    const auto withUnits = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    savePng (withUnits, snapshotFile ("readme-editor-rack.png"));
    EXPECT_EQ (rack.content().getNumUnits(), 6);
    EXPECT_FALSE (display.curve.getPath().isEmpty());
}
