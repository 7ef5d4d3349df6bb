// Painting every look of the family at 200 %, one gallery row (one look on a dozen or
// so widgets in several states and sizes) per run: the drawing cost a HiDPI editor pays
// per frame. The target is well under a few milliseconds per row.
#include "support/LookGallery.h"

#include <benchmark/benchmark.h>

namespace
{
LookGallery& gallery()
{
    static const juce::ScopedJuceInitialiser_GUI juceInitialiser; // components need the message manager
    static LookGallery instance;
    return instance;
}

void BM_LookGalleryRowAt200Percent (benchmark::State& state)
{
    auto& g = gallery();
    auto& row = g.getRow (static_cast<int> (state.range (0)));
    juce::Image image (juce::Image::ARGB, row.getWidth() * 2, row.getHeight() * 2, true);

    for (auto _ : state)
    {
        juce::Graphics graphics (image);
        graphics.addTransform (juce::AffineTransform::scale (2.0f));
        row.paintEntireComponent (graphics, true);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
    state.SetLabel (g.getRowName (static_cast<int> (state.range (0))).toStdString());
}

void BM_LookGalleryWholeAt200Percent (benchmark::State& state)
{
    auto& g = gallery();
    for (auto _ : state)
        benchmark::DoNotOptimize (LookGallery::render (g, 2.0f).getPixelAt (0, 0));
    state.counters["seconds_per_look"] = benchmark::Counter (
        static_cast<double> (state.iterations()) * g.getNumRows(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_LookGalleryRowAt200Percent)->DenseRange (0, LookGallery::numRows - 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LookGalleryWholeAt200Percent)->Unit (benchmark::kMillisecond);
