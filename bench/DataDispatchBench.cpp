#include "data/FilterEngineData.h"
#include "data/ModDataHandler.h"

#include <benchmark/benchmark.h>

// Host automation reaches the main-filter data on the audio thread: one block may carry
// a change of every automatable parameter.
static void BM_FilterDataAutomationOfEveryHostParameter (benchmark::State& state)
{
    juce::UndoManager undo;
    FilterEngineData data { undo };
    const juce::StringArray ids { "A0_a0", "A0_c0", "A0_d0", "A0_e0", "A0_f0", "A0_h0", "A0_i0",
                                  "A1_a0", "A1_b0", "A1_c0", "A1_d0", "A1_e0", "A1_f0", "A1_g0", "A1_h0",
                                  "A2_a0", "A2_b0", "A2_c0", "A2_d0", "A2_e0", "A2_f0", "A2_g0", "A2_m0", "A2_n0" };
    float value = 0.0f;
    for (auto _ : state)
    {
        for (const auto& id : ids)
            data.setParamVal (id, value);
        value = value > 0.9f ? 0.0f : value + 0.01f;
    }
    state.SetItemsProcessed (state.iterations() * ids.size());
}
BENCHMARK (BM_FilterDataAutomationOfEveryHostParameter);

// The modulation chain's check for a new rack order, done at the start of every block.
static void BM_ModRackOrderTakeover (benchmark::State& state)
{
    juce::UndoManager undo;
    ModDataHandler data { undo };
    data.rackString = "MOD:10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160";
    data.updateRackOrder();
    ModRackOrder order;
    for (auto _ : state)
    {
        data.chainChanged.store (true);
        benchmark::DoNotOptimize (data.takeChangedRackOrder (order));
    }
}
BENCHMARK (BM_ModRackOrderTakeover);
