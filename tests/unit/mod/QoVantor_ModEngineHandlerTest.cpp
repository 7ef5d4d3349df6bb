/*
 * Checks how the mod engine handler turns a rack string such as "MOD:10 530 180" into running
 * units, and how those units write the shared modSignals channels block by block. Each test builds
 * a ModRackFixture, sets parameters by their text identifiers, chooses units with setRack and then
 * calls run with a block length; sample reads the channel buffer after the last run. The cases
 * cover which engine kind and index each identifier yields, that a reorder moves existing engines,
 * what channels hold when a unit leaves or modulation is off, and how rack order decides what a
 * unit reads from its sources.
 */
#include "unit/support/ModRackFixture.h"

#include "engine/mod/QoEnvfEngine.h"
#include "engine/mod/QoGateSeqEngine.h"
#include "engine/mod/QoLfoEngine.h"
#include "engine/mod/QoMacroEngine.h"
#include "engine/mod/QoMathEngine.h"
#include "engine/mod/QoRndEngine.h"
#include "engine/mod/QoShaperEngine.h"
#include "engine/mod/QoStepSeqEngine.h"
#include "engine/mod/QoTwodLfoEngine.h"
#include "engine/mod/QoXyEngine.h"

#include <gtest/gtest.h>

namespace
{
// Collects the ModId of each running unit in the handler's order, so a test can compare the
// running list with the rack string it set.
std::vector<ModId> runningIds (const QoVantor_ModEngineHandler& handler)
{
    std::vector<ModId> ids;
    for (int i = 0; i < handler.getNumUnits(); ++i)
        ids.push_back (handler.getUnit (i)->getModId());
    return ids;
}

// A signal in [0, 1] that no other channel of the test produces.
void fillChannel (ModRackFixture& rack, int channel, float value)
{
    // Fills the whole allocated buffer, not just the next block, so any sample a unit leaves alone
    // keeps this value and can be told apart from what a unit wrote.
    juce::FloatVectorOperations::fill (rack.modSignals.getWritePointer (channel), value, rack.modSignals.getNumSamples());
}
} // namespace

// getIndex counts within a kind from its first identifier: 9 is index 1 of the random units, so
// they start at 8, and 34 is index 2 of the 2-D LFOs, which start at 32.
TEST (QoVantor_ModEngineHandler, everyIdentifierMapsToItsEngineKind)
{
    ModRackFixture rack;
    // Each case carries a captureless lambda that checks the engine's dynamic type, so one table
    // can hold a test for every kind.
    struct Case { ModId id; bool (*isKind) (const QoModEngineBase*); int index; };
    const Case cases[] {
        { 0, [] (const QoModEngineBase* e) { return dynamic_cast<const QoLfoEngine*> (e) != nullptr; }, 0 },
        { 7, [] (const QoModEngineBase* e) { return dynamic_cast<const QoLfoEngine*> (e) != nullptr; }, 7 },
        { 9, [] (const QoModEngineBase* e) { return dynamic_cast<const QoRndEngine*> (e) != nullptr; }, 1 },
        { 15, [] (const QoModEngineBase* e) { return dynamic_cast<const QoEnvfEngine*> (e) != nullptr; }, 3 },
        { 17, [] (const QoModEngineBase* e) { return dynamic_cast<const QoXyEngine*> (e) != nullptr; }, 1 },
        { 24, [] (const QoModEngineBase* e) { return dynamic_cast<const QoStepSeqEngine*> (e) != nullptr; }, 0 },
        { 31, [] (const QoModEngineBase* e) { return dynamic_cast<const QoShaperEngine*> (e) != nullptr; }, 3 },
        { 34, [] (const QoModEngineBase* e) { return dynamic_cast<const QoTwodLfoEngine*> (e) != nullptr; }, 2 },
        { 41, [] (const QoModEngineBase* e) { return dynamic_cast<const QoMacroEngine*> (e) != nullptr; }, 1 },
        { 50, [] (const QoModEngineBase* e) { return dynamic_cast<const QoGateSeqEngine*> (e) != nullptr; }, 2 },
        { 52, [] (const QoModEngineBase* e) { return dynamic_cast<const QoMathEngine*> (e) != nullptr; }, 0 },
    };
    for (const auto& c : cases)
    {
        const auto* engine = rack.handler.getEngine (c.id);
        ASSERT_NE (engine, nullptr) << c.id;
        EXPECT_TRUE (c.isKind (engine)) << c.id;
        EXPECT_EQ (engine->getIndex(), c.index) << c.id;
    }
    // These identifiers, the negative one included, give a null engine rather than one of the
    // kinds above.
    for (ModId secondOutput : { 20, 23, 36, 39, 42, 47, 56, -1 })
        EXPECT_EQ (rack.handler.getEngine (secondOutput), nullptr) << secondOutput;
}

TEST (QoVantor_ModEngineHandler, rackOrderSelectsUnitsAndReorderKeepsTheirState)
{
    ModRackFixture rack;
    rack.set ("M_A0_k0", 0.5f);      // LFO 1 free at about 1 Hz
    rack.set ("M_A0_g0", 2);         // ramp, so the output is the phase
    rack.set ("M_D1_c0", 1.0f);      // XY 2 pushed right
    rack.setRack ("MOD:10 530 180"); // LFO 1, math 1, XY 2
    rack.run (256);

    // The three tokens come back as ModIds 0, 52 and 17, in the order of the string.
    EXPECT_EQ (runningIds (rack.handler), (std::vector<ModId> { 0, 52, 17 }));
    // The pointer is kept to prove after the reorder that the same engine object is still running.
    const auto* lfo = rack.handler.getUnit (0);
    // More blocks let XY 2's output settle on the pushed position before channel 18 is checked.
    for (int i = 0; i < 40; ++i)
        rack.run (256);
    EXPECT_GT (rack.sample (18, 255), 0.49f) << "XY 2 writes X into channel 18";
    EXPECT_NEAR (rack.sample (19, 255), 0.0f, 1.0e-6f) << "and Y into channel 19";
    // With the ramp shape the channel carries the LFO's phase, so this is where the phase stood at
    // the end of the last block.
    const float phaseBefore = rack.sample (0, 255);

    rack.setRack ("MOD:180 10 530");
    rack.run (256);
    EXPECT_EQ (runningIds (rack.handler), (std::vector<ModId> { 17, 0, 52 }));
    EXPECT_EQ (rack.handler.getUnit (1), lfo) << "the same engine moves, none is recreated";
    // The greater-than check rules out a phase restarted from 0, and the bound of 0.01 on the step
    // rules out a jump.
    EXPECT_GT (rack.sample (0, 0), phaseBefore) << "the LFO's phase continues across the reorder";
    EXPECT_LT (rack.sample (0, 0) - phaseBefore, 0.01f);
}

// Only LFO 1 results: the tokens that name no engine are skipped and the repeated 10 adds its unit
// once.
TEST (QoVantor_ModEngineHandler, identifiersWithoutEngineAndRepeatsCreateNothing)
{
    ModRackFixture rack;
    rack.setRack ("MOD:210 370 430 580 0 10 10");
    rack.run (64);
    EXPECT_EQ (runningIds (rack.handler), (std::vector<ModId> { 0 }));
}

TEST (QoVantor_ModEngineHandler, removedUnitLeavesItsChannelHeldAndReturnsFresh)
{
    ModRackFixture rack;
    rack.set ("M_A0_g0", 2);
    rack.set ("M_A0_k0", 0.9f);
    rack.setRack ("MOD:10");
    for (int i = 0; i < 4; ++i)
        rack.run (128);
    // The LFO's final sample, which the channel must keep once the unit is gone.
    const float last = rack.sample (0, 127);

    // An empty string empties the rack; the checks at samples 0, 64 and 127 show the whole block
    // holds the last value, block after block.
    rack.setRack ("");
    for (int i = 0; i < 3; ++i)
    {
        rack.run (128);
        EXPECT_EQ (rack.handler.getNumUnits(), 0);
        for (int s : { 0, 64, 127 })
            EXPECT_EQ (rack.sample (0, s), last);
    }

    // back in the rack it starts again like a new unit: its level ramps up from 0
    rack.setRack ("MOD:10");
    rack.run (128);
    // A restored unit would continue near the held value; a value under 0.01 shows a new unit
    // whose level starts from 0.
    EXPECT_LT (rack.sample (0, 0), 0.01f);
}

TEST (QoVantor_ModEngineHandler, modulationOffHoldsEveryChannelAtZeroAndUnitsResume)
{
    ModRackFixture rack;
    rack.set ("M_A0_g0", 2);
    rack.set ("M_A0_k0", 0.5f);
    rack.setRack ("MOD:10");
    for (int i = 0; i < 10; ++i)
        rack.run (512);
    const float beforeOff = rack.sample (0, 511);
    // No unit writes channel 30, so it shows whether switching off clears channels that no unit
    // owns.
    fillChannel (rack, 30, 0.7f); // a channel no unit writes

    rack.set ("M_Z0_a0", 0.0f);
    for (int i = 0; i < 5; ++i)
    {
        rack.run (64);
        // Samples up to 511 are checked although the blocks are 64 long, so the whole buffer of
        // every channel must read 0, not just the block run.
        for (int channel = 0; channel < ModIds::numSources; ++channel)
            for (int s = 0; s < 512; s += 37)
                ASSERT_EQ (rack.sample (channel, s), 0.0f) << channel;
    }

    rack.set ("M_Z0_a0", 1.0f);
    rack.run (16);
    // Nothing writes channel 30 again, so it keeps the 0 from the blocks while off instead of
    // going back to 0.7.
    EXPECT_EQ (rack.sample (30, 15), 0.0f) << "held from the zeroed block";
    EXPECT_NEAR (rack.sample (0, 0), beforeOff, 0.001f) << "the LFO did not advance while off";
}

TEST (QoVantor_ModEngineHandler, holdStepStartsEveryChannelAtItsLastSample)
{
    // An LFO writes its ramp, then leaves the rack: its channel holds the ramp's last sample.
    ModRackFixture rack (48000.0, 64);
    rack.set ("M_A0_g0", 2);
    rack.set ("M_A0_k0", 0.9f);
    const auto* held = rack.modSignals.getReadPointer (0);
    // The last loop repeats a 64-sample block after the 10 and 1 cases, so a hold that follows a
    // shorter block is followed by a full block again.
    for (int previousLength : { 64, 10, 1, 64 })
    {
        rack.setRack ("MOD:10");
        for (int i = 0; i < 10; ++i) // past the level's fade-in
            rack.run (64);
        rack.run (previousLength);
        // held is read through one pointer taken before the loop, and beyond is taken before the
        // unit leaves.
        const auto last = held[previousLength - 1];
        const auto beyond = held[20];
        // With a one-sample block there is no second sample of this block, so the check compares
        // with sample 30, left from an earlier 64-sample block.
        ASSERT_NE (held[0], previousLength > 1 ? last : held[30]) << "the unit wrote a ramp";

        rack.setRack ("");
        rack.run (20);
        EXPECT_EQ (held[0], last) << previousLength;
        EXPECT_EQ (held[19], last) << previousLength;
        // run (20) fills samples 0 to 19 only; sample 20 keeps what it held before the unit left.
        EXPECT_EQ (held[20], beyond) << "only the samples of the current block are filled";
        rack.run (64);
        EXPECT_EQ (held[63], last) << "a longer block holds the same value";
    }
}

TEST (QoVantor_ModEngineHandler, aUnitAheadOfItsSourceReadsTheSourcesHeldLastSample)
{
    // The circle's radius follows LFO 1's ramp through the size slot. Ahead of the LFO in
    // the rack the 2-D LFO reads the ramp's last sample of the block before; behind it,
    // sample 35 of the ramp just written.
    const juce::SharedResourcePointer<Scurve> curves;
    // The depth of 1.0 in slot 1 passes through the same curve the engine uses, so the expected
    // radius follows the engine's arithmetic.
    const float amount = curves->calcModDep (1.0f);
    for (const juce::String order : { "MOD:330 10", "MOD:10 330" })
    {
        ModRackFixture rack (48000.0, 64);
        rack.set ("M_A0_g0", 2);
        rack.set ("M_A0_k0", 0.9f);
        rack.set ("M_G0_s0", 4);
        rack.set ("M_G0_m0", 0.0f);
        rack.set ("M_G0_m1", 1);
        rack.set ("M_G0_m2", 1.0f);
        rack.setRack (order);
        // The rack string decides the order the units run in within each block.
        const bool lfoFirst = order.startsWith ("MOD:10");
        for (int b = 0; b < 8; ++b)
        {
            // Read before run, this is the previous block's last sample, which the 2-D LFO sees
            // when it runs ahead of the LFO.
            const float lastOfPrevious = rack.sample (0, 63);
            rack.run (64);
            const float read = lfoFirst ? rack.sample (0, 35) : lastOfPrevious;
            // The 0.5 matches the half-size output of a size-1 circle; limitedControl bounds the
            // modulated size.
            const float radius = 0.5f * QoModEngineBase::limitedControl (amount * read);
            // The radius is measured at sample 10 yet expected from sample 35 of the source, so
            // the size is held for the whole block.
            ASSERT_NEAR (std::hypot (rack.sample (32, 10), rack.sample (33, 10)), radius, 1.0e-5f) << order << " block " << b;
        }
    }
}

TEST (QoVantor_ModEngineHandler, everyBlockLengthIsSafe)
{
    ModRackFixture rack (48000.0, 64);
    rack.set ("M_A0_a1", 53); // every unit modulated by a math channel
    rack.set ("M_A0_k1", 53);
    rack.set ("M_A0_k2", 0.5f);
    rack.set ("M_J0_c0", 1);
    rack.setRack ("MOD:10 90 130 170 410 530");
    // Lengths of 0 and 1 come again after a full 64-sample block, and no length exceeds the
    // fixture's 64-sample buffer.
    for (int n : { 0, 1, 2, 3, 5, 63, 64, 0, 1 })
    {
        rack.run (n);
        // All 64 samples of every channel are checked, not only the n just written, so samples
        // left from earlier blocks must be finite too.
        for (int channel = 0; channel < ModIds::numSources; ++channel)
            for (int s = 0; s < 64; ++s)
                ASSERT_TRUE (std::isfinite (rack.sample (channel, s))) << "n " << n << " channel " << channel;
    }
}

TEST (QoVantor_ModEngineHandler, polarityTableFollowsTheBipolarSwitches)
{
    ModRackFixture rack;
    rack.set ("M_A2_c0", 1);
    rack.set ("M_H5_d0", 1);
    rack.run (32);
    // The table is indexed by unit identifier: the A2 head sets entry 2 and the H5 head sets entry
    // 45, while entry 3 stays false.
    EXPECT_TRUE (rack.modData.unitBiStates[2]);
    EXPECT_TRUE (rack.modData.unitBiStates[45]);
    EXPECT_FALSE (rack.modData.unitBiStates[3]);
    // After a block has run, the changed flag reads false.
    EXPECT_FALSE (rack.modData.biStatesChanged);
}

TEST (QoVantor_ModEngineHandler, eachUnitWritesExactlyItsChannels)
{
    struct Case { const char* rack; int firstChannel; int numChannels; };
    const Case cases[] {
        { "MOD:30", 2, 1 },   { "MOD:110", 10, 1 }, { "MOD:140", 13, 1 }, { "MOD:180", 18, 2 },
        { "MOD:260", 25, 1 }, { "MOD:310", 30, 1 }, { "MOD:360", 38, 2 }, { "MOD:420", 44, 4 },
        { "MOD:500", 49, 1 }, { "MOD:560", 55, 1 },
    };
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        rack.set ("M_H4_y0", 3); // the second macro unit runs all four macros
        rack.setRack (c.rack);
        for (int channel = 0; channel < ModIds::numSources; ++channel)
            fillChannel (rack, channel, 1000.0f + (float) channel);
        rack.run (64);
        for (int channel = 0; channel < ModIds::numSources; ++channel)
        {
            // A channel counts as written when it ends below 2; the cases' channel ranges differ
            // from the identifiers, for example XY token 180 writes channels 18 and 19.
            const bool own = channel >= c.firstChannel && channel < c.firstChannel + c.numChannels;
            if (own)
                EXPECT_LT (rack.sample (channel, 63), 2.0f) << c.rack << " writes channel " << channel;
            else
                EXPECT_EQ (rack.sample (channel, 63), 1000.0f + (float) channel) << c.rack << " leaves channel " << channel;
        }
    }
}
