#include "unit/support/EngineTestRig.h"

#include <gtest/gtest.h>

// In the main engine's block the control sequencer writes its lane records before the
// modulation chain runs, so a unit on a lane follows the pattern on the host's steps.
TEST (CtrlSeqInEngine, aModulationUnitFollowsItsLaneOnTheHostsSteps)
{
    EngineTestRig rig;
    juce::ValueTree modTree { "modmain" }, seqTree { "trigseq" };
    rig.modData.setValueTreeToCashedVt (modTree);
    rig.seqData.setValueTreeToCashedVt (seqTree);

    // Gate sequencer 1, every cell fully open, on lane 2; lane 2 on for steps 0 to 7.
    for (int cell = 0; cell < 10; ++cell)
        modTree.setProperty ("M_I0_l" + juce::String (cell), 1.0f, nullptr);
    for (int cell = 0; cell < 6; ++cell)
        modTree.setProperty ("M_I0_m" + juce::String (cell), 1.0f, nullptr);
    modTree.setProperty ("M_I0_0", 2, nullptr);
    modTree.setProperty ("M_Z0_b0", "MOD:490", nullptr);
    seqTree.getOrCreateChildWithName ("gridptrn1", nullptr).setProperty ("G0", "1_0_8", nullptr);
    rig.seqData.recallAllPatternData();
    rig.seqData.ctrlSeqOn = true;

    constexpr int blockSize = 500;
    constexpr int stepSamples = 6000; // sixteenths at 120 BPM
    juce::AudioBuffer<float> audio (2, blockSize);
    std::vector<float> gate;
    for (int start = 0; start < 16 * stepSamples; start += blockSize)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (start / 24000.0);
        juce::Optional<juce::AudioPlayHead::PositionInfo> position (info);
        audio.clear();
        rig.process (audio, blockSize, position);
        gate.push_back (rig.modSigBlock.getSample (ModIds::firstGateSeq, blockSize - 1));
    }

    const auto at = [&] (double steps) { return gate[(size_t) (steps * stepSamples / blockSize)]; };
    EXPECT_NEAR (at (1.0), 1.0f, 1.0e-6f);
    EXPECT_NEAR (at (7.5), 1.0f, 1.0e-6f);
    EXPECT_NEAR (at (8.5), 0.0f, 1.0e-6f);  // faded out within 10 ms of step 8
    EXPECT_NEAR (at (15.5), 0.0f, 1.0e-6f);
}
