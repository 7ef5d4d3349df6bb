/*
 * Tests the dual main-filter engine through EngineTestRig at 48 kHz. Each drive stage lifts a
 * small sine by about 1.0278 even at drive 0. The tests read the number of stages the signal
 * passes through from measured gain: with the defaults, with routing and unit switches, at corner
 * frequencies, and at full resonance. They also check which units' coefficients reach the display.
 */
#include "unit/support/EngineTestRig.h"
#include "engine/Filter_DualEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;
constexpr float driveZeroGain = 1.0278f; // one drive stage at drive 0, small signals

struct DualRig : EngineTestRig
{
    // Sets the filter type to 2 and A0_f0 to 1, the values FilterUnitTest uses for the Dual type
    // and a fully wet mix.
    DualRig()
    {
        set ("A0_e0", 2.0f);
        set ("A0_f0", 1.0f);
    }

    // Measures a sine in 256-sample blocks: 12000 samples to settle, then 12000 measured. The 0.01
    // amplitude keeps the drive stages in their small-signal range.
    float gainAt (double hz, int channel = 0, float amplitude = 0.01f)
    {
        return TestSignals::sineGain ([this] (auto& buffer) { process (buffer, 256); }, hz, fs, 12000, 12000, amplitude, 2, channel);
    }
};
} // namespace

TEST (DualEngine, defaultsAreTwoOpenLowPassUnitsInSeries)
{
    DualRig rig;
    for (const double hz : { 100.0, 1000.0, 8000.0 })
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (rig.gainAt (hz, ch), driveZeroGain * driveZeroGain, 0.02f) << hz << " Hz, channel " << ch;
}

TEST (DualEngine, routingAndUnitSwitchesSetHowManyDriveStagesTheSignalMeets)
{
    // Each case gives a gain of driveZeroGain per stage met. Routing 1 with only the first unit on
    // lands halfway between one stage and none, about 1.0139.
    struct Case { int routing; bool firstOn, secondOn; float gain; };
    const Case cases[] {
        { 0, true, false, driveZeroGain },          { 0, false, false, 1.0f },
        { 1, false, false, 1.0f },                  { 1, true, true, driveZeroGain },
        { 1, true, false, (1.0f + driveZeroGain) / 2.0f }, { 7, true, true, 1.0f },
    };
    for (const auto& c : cases)
    {
        DualRig rig;
        rig.filterData.dualRouting = c.routing;
        rig.filterData.dualFilter[0].on = c.firstOn;
        rig.filterData.dualFilter[1].on = c.secondOn;
        EXPECT_NEAR (rig.gainAt (1000.0), c.gain, 0.01f)
            << "routing " << c.routing << " on " << c.firstOn << c.secondOn;
    }
}

TEST (DualEngine, cutoffShiftAndStereoOffsetMoveTheCorners)
{
    // One SVF unit: corner at twice the table's 20 * 1100^x Hz.
    const auto corner = [] (double x) { return 2.0 * 20.0 * std::pow (1100.0, x); };
    struct Case { float shift, stereo; int channel; double cornerHz; };
    // The expected corners follow from the cases: a shift of 0.5 is neutral, and 0.6 moves the
    // corner from x = 0.4 to x = 0.6. A stereo value of 1 doubles channel 1's corner, and 0 halves
    // it.
    const Case cases[] {
        { 0.5f, 0.5f, 0, corner (0.4) }, { 0.6f, 0.5f, 0, corner (0.6) },
        { 0.5f, 1.0f, 1, 2.0 * corner (0.4) }, { 0.5f, 0.0f, 1, 0.5 * corner (0.4) },
    };
    for (const auto& c : cases)
    {
        DualRig rig;
        rig.filterData.dualFilter[1].on = false;
        rig.filterData.dualFilter[0].param1.value = 0.4f;
        rig.filterData.dualShared3.value = c.shift;
        rig.filterData.dualShared1.value = c.stereo;
        rig.filterData.dualShared2.value = 0.0f;
        // At the corner, gain is -3 dB (0.7071) once the single drive stage is divided out.
        EXPECT_NEAR (rig.gainAt (c.cornerHz, c.channel) / driveZeroGain, 0.7071f, 0.03f)
            << "shift " << c.shift << " stereo " << c.stereo;
    }
}

TEST (DualEngine, undampedSvfAndLadderAtFullResonanceStayFinite)
{
    for (const int kind : { 0, 1 })
    {
        DualRig rig;
        for (auto& unit : rig.filterData.dualFilter)
        {
            unit.kind = kind;
            unit.param1.value = 0.5f;
            // With param2 at 1, 64 samples at 0.5 followed by silence must give a finite output
            // below 20 on every sample.
            unit.param2.value = 1.0f; // the curve tops out at 1: no damping left
        }
        const auto out = rig.render (48000, 512, [] (int, int i) { return i < 64 ? 0.5f : 0.0f; });
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i)) && std::abs (out.getSample (ch, i)) < 20.0f)
                    << "kind " << kind << " sample " << i;
    }
}

TEST (DualEngine, displayListsTheCoefficientsOfTheUnitsThatAreOn)
{
    struct Case { bool firstOn, secondOn; size_t size; float tail; };
    // Both units on give 12 coefficients and one unit gives 7. The last value of a 7-entry list is
    // 0 for the first unit and 1 for the second, which shows whose curve is listed.
    const Case cases[] { { true, true, 12u, -1.0f }, { true, false, 7u, 0.0f }, { false, true, 7u, 1.0f }, { false, false, 0u, -1.0f } };
    for (const auto& c : cases)
    {
        EngineTestRig rig;
        Filter_DualEngine engine (rig.filterData, rig.modData, rig.fxData, rig.seqData);
        engine.prepare ({ fs, 256, 2 });
        engine.setModSigBlk (rig.modSigBlock);
        rig.filterData.dualFilter[0].on = c.firstOn;
        rig.filterData.dualFilter[1].on = c.secondOn;

        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        engine.publishDisplay();
        ASSERT_EQ (rig.filterData.dualDispCoefs.size(), c.size) << c.firstOn << c.secondOn;
        if (c.size == 7u)
        {
            EXPECT_EQ (rig.filterData.dualDispCoefs.back(), c.tail);
        }
    }
}
