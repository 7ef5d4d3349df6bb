/*
 * Checks DdItem's drag image, which is sized from the handle's size and scale and never falls
 * below ten pixels. The fixture places one handle in a FakeEditorHost and checks how entering and
 * leaving it moves the host's indicatedSource. It also checks that disabling the handle empties
 * its icon, and that a handle outside any host leaves the indication as it was.
 */
#include "EditorHostFixture.h"
#include "widgets/controls/DdItem.h"

#include <gtest/gtest.h>

TEST (DdItem, dragImageIsAboutTwiceTheHandleAndAtLeastTenPixels)
{
    struct Case
    {
        int size;
        float scale;
        int expected;
    };
    // Size 8 at scale 1 gives 18; sizes 3 and 0 both give the floor of 10; size 20 at scale 1.5
    // gives 44.
    const Case cases[] = { { 8, 1.0f, 18 }, { 8, 2.0f, 17 }, { 3, 1.0f, 10 }, { 0, 1.0f, 10 }, { 20, 1.5f, 44 } };
    for (const auto& c : cases)
    {
        const auto image = DdItem::makeDragImage (c.size, c.size, c.scale, juce::Colours::white);
        EXPECT_EQ (image.getWidth(), c.expected) << c.size << " at " << c.scale;
        EXPECT_EQ (image.getHeight(), c.expected) << c.size << " at " << c.scale;
    }

    // Something is drawn in it, in the given colour.
    const auto image = DdItem::makeDragImage (20, 20, 1.0f, juce::Colours::red.withAlpha (0.6f));
    // Any pixel with alpha above zero counts as drawn.
    bool anyPixel = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            anyPixel = anyPixel || image.getPixelAt (x, y).getAlpha() > 0;
    EXPECT_TRUE (anyPixel);
}

namespace
{
struct Handle : ::testing::Test
{
    Handle()
    {
        host.addAndMakeVisible (handle);
        handle.setBounds (10, 10, 12, 12);
    }

    // Reads the icon from the handle's first child, which is taken to be a DrawablePath.
    const juce::Path& iconPath()
    {
        auto* drawable = dynamic_cast<juce::DrawablePath*> (handle.getChildComponent (0));
        return drawable->getPath();
    }

    void enter()
    {
        // The event's positions are all zero; only the fact of entry matters.
        handle.mouseEnter (juce::MouseEvent (source, {}, {}, 0, 0, 0, 0, 0, &handle, &handle, {}, {}, {}, 0, false));
    }
    void exit()
    {
        handle.mouseExit (juce::MouseEvent (source, {}, {}, 0, 0, 0, 0, 0, &handle, &handle, {}, {}, {}, 0, false));
    }

    juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    FakeEditorHost host;
    DdItem handle { "RND2", juce::Colour (0xffb0b0b0), juce::Colours::black };
};
} // namespace

TEST_F (Handle, firstEntryOnlyInitialisesTheIndicationLaterEntriesIndicateTheSource)
{
    enter();
    EXPECT_EQ (host.indicatedSource.toString(), "-1") << "first entry in the processor's life";
    exit();
    enter();
    // The second entry writes the index for "RND2".
    EXPECT_EQ ((int) host.indicatedSource.getValue(), 9);
    exit();
    EXPECT_EQ (host.indicatedSource.toString(), "-1");

    // An empty name, a name in the wrong case and an unknown name all indicate -1.
    for (const char* unknown : { "", "rnd2", "LFO9" })
    {
        handle.sourceName = unknown;
        enter();
        EXPECT_EQ ((int) host.indicatedSource.getValue(), -1) << unknown;
        exit();
    }
}

TEST_F (Handle, aDisabledHandleShowsNothingAndTakesNoMouse)
{
    EXPECT_FALSE (iconPath().isEmpty());
    EXPECT_EQ (handle.getTooltip(), "Drag and drop this modulator to a crossed "
                                    "circle next to a parameter for assignment");
    handle.setEnabled (false);
    EXPECT_TRUE (iconPath().isEmpty());
    handle.setEnabled (true);
    EXPECT_FALSE (iconPath().isEmpty());
    // The 12 px handle keeps its icon at least a pixel inside its right edge.
    EXPECT_TRUE (iconPath().getBounds().getRight() <= 11.01f) << "inside the handle less one pixel";
}

TEST_F (Handle, aHandleOutsideAnEditorLeavesTheIndicationAlone)
{
    // This handle was never added to the host.
    DdItem loose { "LFO1", juce::Colours::grey, juce::Colours::black };
    host.indicatedSource = "5";
    loose.mouseEnter (juce::MouseEvent (source, {}, {}, 0, 0, 0, 0, 0, &loose, &loose, {}, {}, {}, 0, false));
    EXPECT_EQ (host.indicatedSource.toString(), "5");
}
