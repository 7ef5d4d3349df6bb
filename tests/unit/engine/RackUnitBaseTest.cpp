/*
 * Tests the gain and aux ramps of QoFxEngineBase through BareUnit, a subclass whose prepare runs
 * only the base prepare and prepareSliders, and which makes the protected ramps public. BaseRig
 * owns the undo manager and the three data handlers the unit's constructor takes. They are
 * declared before the unit, so they are constructed before it.
 */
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
    // Each step count is 8 ms at its rate: 44100 × 0.008 = 352.8 taken as 352, 48000 gives 384 and
    // 96000 gives 768.
    for (const auto c : { Case { 44100.0, 352 }, Case { 48000.0, 384 }, Case { 96000.0, 768 } })
    {
        BaseRig rig;
        rig.unit.prepare ({ c.rate, 64, 2 });
        rig.unit.copyGain.setTargetValue (1.0f);
        float last = 0.0f;
        for (int i = 0; i < c.steps - 1; ++i)
            last = rig.unit.copyGain.getNextValue();
        // A linear ramp from 0 to 1 over n steps stands at (n-1)/n after n-1 steps and reaches
        // exactly 1 on step n; e.g. 351/352 ≈ 0.99716 at 44.1 kHz.
        EXPECT_NEAR (last, (float) (c.steps - 1) / (float) c.steps, 1.0e-4f) << c.rate;
        EXPECT_FLOAT_EQ (rig.unit.copyGain.getNextValue(), 1.0f) << c.rate;
        // Moving copyGain must not move the aux ramp, which stays at zero.
        EXPECT_EQ (rig.unit.auxRamp.getCurrentValue(), 0.0f);
    }

    BaseRig rig;
    rig.unit.prepare ({ 48000.0, 64, 2 });
    rig.unit.processedGain.setTargetValue (0.5f);
    rig.unit.auxRamp.setTargetValue (1.0f);
    // reset must jump processedGain to its target while the aux ramp keeps smoothing; at 48 kHz
    // the aux ramp lasts 512 samples, so it is still moving after 511 steps.
    rig.unit.reset();
    EXPECT_EQ (rig.unit.processedGain.getCurrentValue(), 0.5f);
    EXPECT_TRUE (rig.unit.auxRamp.isSmoothing());
    for (int i = 0; i < 511; ++i)
        rig.unit.auxRamp.getNextValue();
    EXPECT_TRUE (rig.unit.auxRamp.isSmoothing()) << "512-sample aux ramp";
}
