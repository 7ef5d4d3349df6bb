// The shaper with point lists of growing length (its per-sample segment search) and the
// control sequencer with all 16 lanes full of ranges at its fastest step rate, at
// 48 kHz. Items are samples: items per second / 48000 is how many times faster than
// real time a unit runs.
#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "engine/CtrlSeq_Engine.h"
#include "engine/mod/QoVantor_ModEngineHandler.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
// Buffers are sized and prepare() is called for 512 samples, so every block size under test must
// not exceed this.
constexpr int maxBlockSize = 512;

// One block per iteration makes items equal samples. For example, 512-sample blocks at 100000
// iterations a second give 51.2 million items, about 1067 times real time.
void reportSamples (benchmark::State& state, int blockSize)
{
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_ShaperPointList (benchmark::State& state)
{
    // ArgsProduct at the registration gives six runs: point counts 2, 32 and 256, each with block
    // sizes 32 and 512.
    const int numPoints = (int) state.range (0);
    const int blockSize = (int) state.range (1);

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    GateCtrlSeqData seqData { undo };
    juce::ValueTree modTree { "modmain" };
    juce::AudioBuffer<float> modSignals (ModIds::numSources, maxBlockSize), audio (2, maxBlockSize);
    modSignals.clear();
    audio.clear();
    juce::dsp::AudioBlock<float> modSigBlock (modSignals);
    QoVantor_ModEngineHandler handler { modData, seqData };

    modData.setValueTreeToCashedVt (modTree);
    handler.setModSigBlks (modSigBlock);
    handler.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    modTree.setProperty ("M_F0_k0", 1.0f, nullptr); // 10 cycles a second: many segment changes
    modTree.setProperty ("M_Z0_b0", "MOD:290", nullptr);

    ShaperPointList points;
    // The x values are evenly spaced from 0 to (n-1)/n. The second value cycles through 0, 0.5 and
    // 1, and the third through -1, -0.5, 0, 0.5 and 1.
    for (int i = 0; i < numPoints; ++i)
        points.emplace_back ((float) i / (float) numPoints, (float) (i % 3) / 2.0f, (float) (i % 5) / 2.0f - 1.0f);
    modData.shaperData[0].handOverPoints (points);

    // Takes the first blockSize samples of both channels of the 512-sample buffer.
    auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) blockSize);
    const juce::dsp::ProcessContextReplacing<float> context (block);
    for (auto _ : state)
    {
        handler.process (context);
        // Reads the first shaper's output so the processing is not optimised away.
        benchmark::DoNotOptimize (modSignals.getReadPointer (ModIds::firstShaper));
    }
    reportSamples (state, blockSize);
}
BENCHMARK (BM_ShaperPointList)->ArgsProduct ({ { 2, 32, 256 }, { 32, 512 } });

void BM_CtrlSeqFullPattern (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    GateCtrlSeqData seqData { undo };
    juce::ValueTree seqTree { "trigseq" };
    seqData.setValueTreeToCashedVt (seqTree);

    auto grid = seqTree.getOrCreateChildWithName ("gridptrn1", nullptr);
    int segment = 0;
    // Writes one segment every other step on every lane, numbered continuously across lanes. Lane
    // 3 starting at step 4, for example, gets the value "3_4_1".
    for (int lane = 0; lane < GateCtrlSeqData::numLanes; ++lane)
        for (int start = 0; start < CtrlSeq_Engine::maxPatternLength; start += 2)
            grid.setProperty ("G" + juce::String (segment++),
                              juce::String (lane) + "_" + juce::String (start) + "_1", nullptr);
    // Called only after every segment property is written, so the recall sees the full grid.
    seqData.recallAllPatternData();
    for (auto& probabilities : seqData.laneProbs)
        for (auto& p : probabilities)
            p = 0.5f;

    seqData.ctrlSeqOn = true;
    seqData.syncOn = false;
    seqData.freeRate = 1.0f;
    // With the last step at the final pattern index, the whole pattern plays before it wraps.
    seqData.lastStep = CtrlSeq_Engine::maxPatternLength - 1;

    CtrlSeq_Engine engine { seqData, modData };
    engine.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    for (auto _ : state)
    {
        engine.processBlock (true, blockSize);
        benchmark::DoNotOptimize (seqData.laneEvents.data());
    }
    reportSamples (state, blockSize);
}
BENCHMARK (BM_CtrlSeqFullPattern)->Arg (32)->Arg (512);
} // namespace
