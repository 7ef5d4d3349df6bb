#include "engine/mod/QoTwodLfoEngine.h"

void QoTwodLfoEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    shapeSmoother.reset (rampLengthAt (spec.sampleRate));
    pendingSync = true;
    lastX = lastY = 0.0f;
    reset();
}

void QoTwodLfoEngine::reset()
{
    resetSliders();
    // the Shape control glides in from 0 on the next blocks
    shapeSmoother.setCurrentAndTarget (0.0f);
    phasor.reset();
}

float QoTwodLfoEngine::handleParamMod (const TwodLfoData& record) noexcept
{
    const auto shape = limitedControl (record.shape.value + firstSlotModulationOf (record.shape));
    shapeSmoother.setTarget (shape);
    return limitedControl (record.size.value + firstSlotModulationOf (record.size));
}

void QoTwodLfoEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                   juce::dsp::AudioBlock<float>& outputs, int n) noexcept
{
    const auto& record = modData.twodLfoData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    const int figure = record.figure;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::lfoFreeRate);
    const float size = handleParamMod (record);

    if ((phasor.synced && ! record.freeRate.modOn && seqData.isPlaying) || pendingSync)
        syncToHost (seqData.ppqPos);

    float* x = outputs.getChannelPointer (0);
    float* y = outputs.getChannelPointer (1);
    // the figure is scaled by the size and halved; the display shows the point before the halving
    const float gain = 0.5f * size;

    if (TwodLfoShapeHelper::isFigure (figure) && ! phasor.isGliding() && phasor.getPhaseOffset() == 0.0f)
    {
        // A steady rate: the figure follows the phase without the ramp being written, and a
        // Shape control at rest passes as one value.
        const double startPhase = phasor.phase;
        fourSampleTurn.setIncrement (phasor.getTargetIncrement());
        phasor.advance (n);
        const auto scale = TwodLfoShapeHelper::controlScale (figure);
        const float* controls = nullptr;
        if (shapeSmoother.isGliding())
        {
            shapeSmoother.write (y, n, scale);
            controls = y;
        }
        shapeHelper.processSteadySig (figure, x, y, startPhase, fourSampleTurn, controls, scale * shapeSmoother.getTarget(), n, gain);
    }
    else
    {
        // X carries the phase and Y the control into the figure, which replaces both.
        auto xBlock = outputs.getSingleChannelBlock (0);
        auto yBlock = outputs.getSingleChannelBlock (1);
        phasor.process (xBlock, n);
        shapeHelper.processCtrlBlk (yBlock, shapeSmoother, figure);
        shapeHelper.processShapeSig (figure, x, y, x, n, gain);
    }
    lastX = 2.0f * x[n - 1];
    lastY = 2.0f * y[n - 1];

    if (laneActive (lane))
        processCtrlSq (outputs, true, lane, n);
}

void QoTwodLfoEngine::updateDispSig()
{
    auto& record = modData.twodLfoData[(size_t) index];
    record.dispX = lastX;
    record.dispY = lastY;
}

void QoTwodLfoEngine::syncToHost (double ppq)
{
    const auto& record = modData.twodLfoData[(size_t) index];
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
    else if (pendingSync && ppq >= 0.0)
        placePhase (phasor, ppq, cyclesPerBeatOf (phasor));

    pendingSync = false;
}
