#include "data/FxDataHandler.h"
#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "engine/QoFxEngineBase.h"

#include <gtest/gtest.h>

namespace
{
/** The smallest unit: the base's own prepare plus its ramp lengths. */
struct BareUnit : QoFxEngineBase
{
    using QoFxEngineBase::QoFxEngineBase;

    void prepare (const juce::dsp::ProcessSpec& s) override
    {
        QoFxEngineBase::prepare (s);
        prepareSliders();
    }

    using QoFxEngineBase::auxRamp;
    using QoFxEngineBase::copyGain;
    using QoFxEngineBase::processedGain;
};

struct BaseRig
{
    juce::UndoManager undo;
    FxDataHandler fx { undo };
    ModDataHandler mod { undo };
    GateCtrlSeqData seq { undo };
    BareUnit unit { 1, fx, mod, seq };
};
} // namespace

TEST (RackUnitBase, gainRampsRunEightMillisecondsAndResetJumpsOnlyThem)
{
    struct Case { double rate; int steps; };
    for (const auto c : { Case { 44100.0, 352 }, Case { 48000.0, 384 }, Case { 96000.0, 768 } })
    {
        BaseRig rig;
        rig.unit.prepare ({ c.rate, 64, 2 });
        rig.unit.copyGain.setTargetValue (1.0f);
        float last = 0.0f;
        for (int i = 0; i < c.steps - 1; ++i)
            last = rig.unit.copyGain.getNextValue();
        EXPECT_NEAR (last, (float) (c.steps - 1) / (float) c.steps, 1.0e-4f) << c.rate;
        EXPECT_FLOAT_EQ (rig.unit.copyGain.getNextValue(), 1.0f) << c.rate;
        EXPECT_EQ (rig.unit.auxRamp.getCurrentValue(), 0.0f);
    }

    BaseRig rig;
    rig.unit.prepare ({ 48000.0, 64, 2 });
    rig.unit.processedGain.setTargetValue (0.5f);
    rig.unit.auxRamp.setTargetValue (1.0f);
    rig.unit.reset();
    EXPECT_EQ (rig.unit.processedGain.getCurrentValue(), 0.5f);
    EXPECT_TRUE (rig.unit.auxRamp.isSmoothing());
    for (int i = 0; i < 511; ++i)
        rig.unit.auxRamp.getNextValue();
    EXPECT_TRUE (rig.unit.auxRamp.isSmoothing()) << "512-sample aux ramp";
}

TEST (RackUnitBase, delayLineHasLengthPlusOneZeroedSamplesPerChannel)
{
    juce::dsp::AudioBlock<float> block;
    juce::HeapBlock<char> storage;
    std::array<float*, 2> starts {}, ends {}, lasts {};
    QoFxEngineBase::createDelayLine (block, storage, starts, ends, lasts, 100, 2);

    ASSERT_EQ (block.getNumChannels(), 2u);
    ASSERT_EQ (block.getNumSamples(), 101u);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (starts[0]) % 16, 0u) << "sample area aligned";
    for (size_t c = 0; c < 2; ++c)
    {
        EXPECT_EQ (starts[c], block.getChannelPointer (c));
        EXPECT_EQ (ends[c] - starts[c], 100);
        EXPECT_EQ (lasts[c] - starts[c], 99);
        for (size_t i = 0; i < 101; ++i)
            EXPECT_EQ (block.getSample ((int) c, (int) i), 0.0f);
    }
}

TEST (RackUnitBase, tapOutInterpolatesByAllPassAndWrapsBehindTheBufferStart)
{
    std::array<float, 8> ring { 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f };
    auto* start = ring.data();

    // Fraction 1: the sample one before p, stored as the state.
    float out = 0.0f, state = 5.0f;
    QoFxEngineBase::getTapOut (out, 1.0f, state, start + 5, start, 2, 8);
    EXPECT_EQ (out, 12.0f);
    EXPECT_EQ (state, 12.0f);

    // Fraction 0: p + q - state.
    state = 3.0f;
    QoFxEngineBase::getTapOut (out, 0.0f, state, start + 5, start, 2, 8);
    EXPECT_EQ (out, 13.0f + 12.0f - 3.0f);

    // p = writePos - 2 lands before the start and wraps to slot 7; q is slot 6.
    state = 0.0f;
    QoFxEngineBase::getTapOut (out, 0.5f, state, start + 1, start, 2, 8);
    EXPECT_EQ (out, 0.5f * 17.0f + 16.0f);
    // p at slot 0: q wraps to slot 7.
    state = 0.0f;
    QoFxEngineBase::getTapOut (out, 1.0f, state, start + 2, start, 2, 8);
    EXPECT_EQ (out, 17.0f);
}
