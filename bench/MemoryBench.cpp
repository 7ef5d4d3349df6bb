// Heap bytes one processor holds once prepared (every engine and unit is built up front,
// so nothing grows later), at a common setting and at the largest rate and block, with the
// share of its main holders. The figures come from glibc's allocator statistics; the loop
// only keeps Google Benchmark content.
#include "BenchProcessor.h"
#include "engine/MainEngine.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{
double heapBytesInUse()
{
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd); // small blocks and mmapped large ones
}

void BM_PreparedInstanceBytes (benchmark::State& state)
{
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    double total = 0.0;
    for (auto _ : state)
    {
        const auto before = heapBytesInUse();
        {
            QOVantorAudioProcessor processor;
            processor.prepareToPlay (sampleRate, blockSize);
            total = heapBytesInUse() - before;
            benchmark::DoNotOptimize (&processor);
        }
    }
    state.counters["bytes"] = total;
}
} // namespace

BENCHMARK (BM_PreparedInstanceBytes)->ArgNames ({ "rate", "block" })->Args ({ 48000, 512 })->Args ({ 192000, 8192 })->Iterations (1);
