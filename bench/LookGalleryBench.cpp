// Painting every look of the family at 200 %, one gallery row (one look on a dozen or
// so widgets in several states and sizes) per run: the drawing cost a HiDPI editor pays
// per frame. The target is well under a few milliseconds per row.
#include "support/LookGallery.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_LookGalleryRowAt200Percent (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser; // components need the message manager
    LookGallery gallery;
    const auto index = static_cast<int> (state.range (0));
    auto& row = gallery.getRow (index);
    juce::Image image (juce::Image::ARGB, row.getWidth() * 2, row.getHeight() * 2, true);
    const auto paint = [&] {
        juce::Graphics graphics (image);
        graphics.addTransform (juce::AffineTransform::scale (2.0f));
        row.paintEntireComponent (graphics, true);
    };

    paint(); // the first frame parses faces and lays out texts; later frames reuse them
    for (auto _ : state)
    {
        paint();
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
    state.SetLabel (gallery.getRowName (index).toStdString());
}
} // namespace

BENCHMARK (BM_LookGalleryRowAt200Percent)->DenseRange (0, LookGallery::numRows - 1)->Unit (benchmark::kMicrosecond);
