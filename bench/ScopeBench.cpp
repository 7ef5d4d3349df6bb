// One tick of the scope's display on the message thread: the samples of a 60th of a
// second at 48 kHz drained from the audio FIFO, reduced to pixels and drawn, at a
// display width of the argument.
#include "../tests/support/IgnoreXErrors.h"
#include "plugin/AudioFifo.h"
#include "widgets/controls/TriggeredScope.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
void BM_ScopeTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ignoreXErrors();
    constexpr int samplesPerTick = 800;
    AudioFifo fifo (samplesPerTick + 1);
    TriggeredScope scope (fifo);
    scope.setSize ((int) state.range (0), 120);
    int phase = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        int start1, size1, start2, size2;
        fifo.fifo.prepareToWrite (samplesPerTick, start1, size1, start2, size2);
        for (auto [start, size] : { std::pair (start1, size1), std::pair (start2, size2) })
            for (int i = start; i < start + size; ++i)
                fifo.buffer.setSample (0, i, std::sin (0.05f * (float) phase++));
        fifo.fifo.finishedWrite (size1 + size2);
        state.ResumeTiming();
        scope.refresh();
        benchmark::DoNotOptimize (scope.getTracePath().getBounds());
    }
}
BENCHMARK (BM_ScopeTick)->Arg (200)->Arg (1000)->Arg (4096)->Unit (benchmark::kMicrosecond);
} // namespace
