// Opening the editor (construction, layout at the stored scale), what an open, idle
// editor costs the message thread (ten seconds of the message loop with the editor on
// the desktop and every timer of the processor and the editor running), and what it
// costs with a full rack whose displays run while audio plays.
#include "BenchProcessor.h"
#include "FullModRack.h"
#include "RecordingPeer.h"
#include "../tests/support/IgnoreXErrors.h"
#include "editor/QOVantorAudioProcessorEditor.h"

#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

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

// Plays noise through the processor in 128-sample blocks at the pace of 48 kHz audio, on
// its own thread, as a host's audio thread would.
class AudioPlayer
{
public:
    explicit AudioPlayer (juce::AudioProcessor& p) : processor (p) { thread = std::thread ([this] { run(); }); }
    ~AudioPlayer()
    {
        playing = false;
        thread.join();
    }

private:
    static constexpr int blockSize = 128;

    void run()
    {
        // the main stereo pair and the side-chain input, as the benchmarks feed it
        const auto source = makeNoise (3, blockSize);
        juce::AudioBuffer<float> work (3, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::microseconds (1000000 * blockSize / 48000);
        auto next = std::chrono::steady_clock::now();
        while (playing)
        {
            work.makeCopyOf (source, true);
            processor.processBlock (work, midi);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> playing { true };
    std::thread thread;
};

// The units with running displays first, so they are in view, then the rest of the full rack.
juce::String rackWithDisplaysInView()
{
    const juce::StringArray displayed { "10", "90", "130", "330", "290", "250", "490" }; // LFO, random, envelope, 2-D LFO, shaper, step, gate
    auto tokens = juce::StringArray::fromTokens (juce::String (fullRack).fromFirstOccurrenceOf ("MOD:", false, false), " ", "");
    for (const auto& token : displayed)
        tokens.removeString (token);
    return "MOD:" + displayed.joinIntoString (" ") + " " + tokens.joinIntoString (" ");
}

// The editor at 100 % with the full rack, its displays running on audio that plays, for
// 10 s: message-thread CPU in percent of one core, and per paint tick (60 a second) the
// area repainted, in pixels and as a share of the editor, with the largest single
// rectangle (a display that repaints no more than itself keeps it at its own size).
// The message loop's own polling and the processor's timers cost the same without the
// editor: the 10 s before it opens are the baseline, and editor_cpu_percent the rest.
void BM_EditorFullRackCpu (benchmark::State& state)
{
    if (std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("needs a display (run under xvfb-run)");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    ignoreXErrors();
    QOVantorAudioProcessor processor;
    processor.scaleFactor = 1.0f;
    processor.modMainTree.setProperty ("M_Z0_b0", rackWithDisplaysInView(), nullptr);
    processor.prepareToPlay (48000.0, 128);
    AudioPlayer player (processor);

    constexpr int runMs = 10000;
    const auto cpuPercentOver = [] (int milliseconds)
    {
        const auto before = threadCpuSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        return 100.0 * (threadCpuSeconds() - before) / (milliseconds / 1000.0);
    };
    const auto baseline = cpuPercentOver (runMs);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    RecordedWindow window;
    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    window.setVisible (true);
    window.addToDesktop (0);
    auto& recorder = *window.recorder();
    // the rack builds its row shortly after opening
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);

    for (auto _ : state)
    {
        recorder.clearTotals();
        const auto withEditor = cpuPercentOver (runMs);
        const auto totals = recorder.totals();
        const auto ticks = (double) juce::jmax (1, totals.ticks);
        const auto editorPixels = (double) editor->getWidth() * editor->getHeight();
        state.counters["cpu_percent"] = withEditor;
        state.counters["baseline_cpu_percent"] = baseline;
        state.counters["editor_cpu_percent"] = withEditor - baseline;
        state.counters["repaint_px_per_tick"] = (double) totals.pixels / ticks;
        state.counters["repaint_percent_of_editor"] = 100.0 * (double) totals.pixels / ticks / editorPixels;
        state.counters["largest_rect_px"] = (double) totals.largestRectPixels;
    }
    window.removeFromDesktop();
    window.removeChildComponent (editor.get());
}
BENCHMARK (BM_EditorFullRackCpu)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
