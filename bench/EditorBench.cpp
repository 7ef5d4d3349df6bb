// Opening the editor (construction, layout at the stored scale) and what an open, idle
// editor costs the message thread: ten seconds of the message loop with the editor on
// the desktop and every timer of the processor and the editor running.
#include "BenchProcessor.h"
#include "../tests/support/IgnoreXErrors.h"
#include "editor/QOVantorAudioProcessorEditor.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>

namespace
{
double threadCpuSeconds()
{
    timespec time {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return (double) time.tv_sec + 1.0e-9 * (double) time.tv_nsec;
}

void BM_EditorOpen (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    QOVantorAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        benchmark::DoNotOptimize (editor.get());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond);

// Message-thread CPU over 10 s, in percent of one core: the processor alone (argument 0)
// and with its editor open and idle on the desktop (argument 1).
void BM_EditorIdleCpu (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    QOVantorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    if (state.range (0) != 0)
    {
        if (std::getenv ("DISPLAY") == nullptr)
        {
            state.SkipWithError ("needs a display (run under xvfb-run)");
            return;
        }
        ignoreXErrors();
        editor.reset (processor.createEditorIfNeeded());
        editor->addToDesktop (0);
        editor->setVisible (true);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    constexpr int idleMs = 10000;
    for (auto _ : state)
    {
        const auto before = threadCpuSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (idleMs);
        state.counters["cpu_percent"] = 100.0 * (threadCpuSeconds() - before) / (idleMs / 1000.0);
    }
}
BENCHMARK (BM_EditorIdleCpu)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
