// Places every look on real widgets and writes the gallery to PNG files in the build
// folder (gallery/look-gallery-100.png and -200.png, and each look alone at 200 % in
// gallery/rows/), for a person to open and check.
#include "support/LookGallery.h"
#include <gtest/gtest.h>

#ifndef QO_GALLERY_DIR
#define QO_GALLERY_DIR "gallery"
#endif

TEST (LookGallery, everyLookDrawsAtOneAndTwoTimesScale)
{
    LookGallery gallery;
    ASSERT_EQ (gallery.getNumRows(), LookGallery::numRows);

    const juce::File folder (QO_GALLERY_DIR);
    ASSERT_TRUE (folder.createDirectory());

    for (auto scale : { 1.0f, 2.0f })
    {
        const auto image = LookGallery::render (gallery, scale);
        ASSERT_TRUE (image.isValid());

        const auto file = folder.getChildFile ("look-gallery-" + juce::String (juce::roundToInt (scale * 100)) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    const auto rowFolder = folder.getChildFile ("rows");
    ASSERT_TRUE (rowFolder.createDirectory());

    // Every row puts something of its own on screen, not just the row's background and name.
    for (int i = 0; i < gallery.getNumRows(); ++i)
    {
        auto& row = gallery.getRow (i);
        {
            const auto file = rowFolder.getChildFile (gallery.getRowName (i) + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (LookGallery::render (row, 2.0f), out));
        }
        const auto image = LookGallery::render (row, 1.0f);
        const auto cells = image.getClippedImage (image.getBounds().withTrimmedLeft (170));
        std::set<juce::uint32> colours;
        for (int y = 0; y < cells.getHeight(); y += 2)
            for (int x = 0; x < cells.getWidth(); x += 2)
                colours.insert (cells.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 2u) << gallery.getRowName (i);
    }
}
