/*
 * Runs the whole audio chain for each host block. process cuts the block into pieces no longer
 * than the prepared size; each piece gets a clock step, then processing, then a position advance
 * to that piece's end. The clock step writes the host tempo into all four data handlers. It flags
 * a reset while the transport is stopped, and when playing resumes it performs that reset before
 * any audio runs. It also watches loop playback to arm the loop-end flag and to reset the control
 * sequencer on a backward jump. processPiece zeroes non-finite samples and then runs the gains,
 * control sequencer and chains in a fixed order. prepare must come before process.
 */
#include "engine/MainEngine.h"

#include "data/FilterEngineData.h"
#include "data/FxDataHandler.h"
#include "data/GateCtrlSeqData.h"
#include "data/ModDataHandler.h"
#include "dsp/QoFiniteGuard.h"
#include "dsp/QoGainStep.h"

#include <cmath>

namespace
{
// Single-precision 40 ms: floor gives 1919 samples at 48 kHz.
constexpr float gainRampSeconds = 0.04f;
// Both loop margins are in quarter notes, compared against host ppq positions.
constexpr double loopEndMargin = 0.05;
constexpr double loopStartMargin = 0.5;
// Floors the tempo used for the inverse and for the loop look-ahead, so a very slow or tiny tempo
// can't blow up either.
constexpr float minimumTempo = 10.0f;

float masterGainDecibels (float control) noexcept
{
    // Control 0 gives -12 dB, 0.5 gives 0 dB and 1 gives +12 dB.
    return 24.0f * control - 12.0f;
}
} // namespace

MainEngine::MainEngine (FilterEngineData& filter, ModDataHandler& mod, FxDataHandler& fx,
                        GateCtrlSeqData& seq, AudioFifo& fifo)
    : modChain (mod, seq),
      rackChain (filter, mod, fx, seq, fifo),
      ctrlSeq (seq, mod),
      filterData (filter), modData (mod), fxData (fx), seqData (seq)
{
    // Unity until the first updateParams sets the real targets.
    inputGain.setGainLinear (1.0f);
    outputGain.setGainLinear (1.0f);
}

MainEngine::~MainEngine() = default;

void MainEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    modChain.prepare (spec);
    rackChain.prepare (spec);
    ctrlSeq.prepare (spec);

    for (auto* gain : { &inputGain, &outputGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (static_cast<double> (gainRampSeconds));
    }
    // Leaves the gains at their targets and clears both pending flags after a new spec.
    reset();
}

void MainEngine::reset()
{
    modChain.reset();
    rackChain.reset();
    ctrlSeq.reset();
    inputGain.reset();
    outputGain.reset();
    ctrlSeqResetPending = false;
    needsReset = false;
}

void MainEngine::updateParams()
{
    // Read every block; a decibel conversion only on a change.
    if (const float in = filterData.masterIn; in != masterInControl)
    {
        // Starting from -1, the first block always applies the control.
        masterInControl = in;
        inputGain.setGainDecibels (masterGainDecibels (in));
    }
    if (const float out = filterData.masterOut; out != masterOutControl)
    {
        masterOutControl = out;
        outputGain.setGainDecibels (masterGainDecibels (out));
    }
    fxData.ctrlSeqOnCopy = seqData.ctrlSeqOn.load();
}

void MainEngine::processClock (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples)
{
    // A non-null createInstance means a standalone app, where there is no host transport, so it
    // counts as stopped on every block.
    const bool standalone = juce::JUCEApplicationBase::createInstance != nullptr;
    bool playing = false;

    if (standalone || ! position.hasValue() || ! position->getIsPlaying())
    {
        // The reset is deferred to the first playing block; while stopped, playing stays false.
        needsReset = true;
    }
    else
    {
        // A playing host that leaves out a field keeps the previous block's value.
        const double ppq = position->getPpqPosition().orFallback (seqData.ppqPos.load());
        // Stored so a later block without a ppq position falls back to this one.
        seqData.ppqPos = ppq;

        const auto loop = position->getLoopPoints();
        const bool inLoop = position->getIsLooping() && loop.hasValue()
                            && loop->ppqStart <= ppq && ppq <= loop->ppqEnd;

        // A tempo that is not a positive number (some hosts send 0 while they load) keeps the last one.
        if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0
                                                 && *bpm != static_cast<double> (hostBpm))
        {
            hostBpm = static_cast<float> (*bpm);
            // For example, a host tempo of 5 bpm is stored as 5, but the inverse is taken from 10,
            // giving 0.1.
            const auto inverse = 1.0f / juce::jmax (hostBpm, minimumTempo);
            filterData.bpm = hostBpm;
            modData.bpm = hostBpm;
            fxData.bpm = hostBpm;
            fxData.bpmInv = inverse;
            seqData.bpm = hostBpm;
            seqData.bpmInv = inverse;
        }

        // The first playing block after a stop resets everything, which also clears both pending
        // flags.
        if (needsReset)
            reset();

        if (inLoop)
        {
            const double beatsPerSample = juce::jmax (seqData.bpm.load(), minimumTempo) / 60.0 / spec.sampleRate;
            const double endPpq = ppq + beatsPerSample * numSamples;
            // At 120 bpm, 48 kHz and 512 samples the piece covers 0.0213 beats; if less than 0.05
            // beats of loop remain after it, the flag is armed.
            if (loop->ppqEnd - endPpq < loopEndMargin)
                loopEndArmed = true;
            // Disarmed once the position is back within half a beat of the loop start or has not
            // moved forward.
            if (loopEndArmed && (ppq - loop->ppqStart < loopStartMargin || ppq <= lastLoopPpq))
                loopEndArmed = false;
            // A position earlier than the last one seen inside the loop means the loop wrapped.
            if (lastLoopPpq > ppq)
                ctrlSeqResetPending = true;
            lastLoopPpq = ppq;
        }
        playing = true;
    }

    // Near a loop end the modulation chain skips its hold step.
    if (loopEndArmed)
        modData.blockLength = 0;

    if (ctrlSeqResetPending)
    {
        ctrlSeq.reset();
        ctrlSeqResetPending = false;
    }
    seqData.isPlaying = playing;
}

void MainEngine::process (const juce::dsp::ProcessContextReplacing<float>& context,
                          juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    auto block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    if (numSamples == 0)
        return;

    // Each piece of a block longer than prepared is its own block to the clock, at the
    // position where it starts.
    auto piecePosition = position;
    // At least 1, so the loop still advances if the prepared size is 0.
    const auto pieceLength = static_cast<size_t> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize));
    for (size_t start = 0; start < numSamples; start += pieceLength)
    {
        // A 1000-sample block prepared for 512 runs as pieces of 512 and 488.
        const auto length = juce::jmin (pieceLength, numSamples - start);
        processClock (piecePosition, static_cast<int> (length));
        processPiece (block.getSubBlock (start, length));
        // Only the local copy moves, so the caller's position is left as the host gave it.
        advancePosition (piecePosition, static_cast<int> (length), spec.sampleRate);
    }
}

void MainEngine::advancePosition (juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples,
                                  double sampleRate) noexcept
{
    if (! position.hasValue() || sampleRate <= 0.0)
        return;
    const auto seconds = numSamples / sampleRate;
    if (auto samples = position->getTimeInSamples())
        position->setTimeInSamples (*samples + numSamples);
    if (auto time = position->getTimeInSeconds())
        position->setTimeInSeconds (*time + seconds);
    if (auto ppq = position->getPpqPosition())
        if (auto bpm = position->getBpm())
            position->setPpqPosition (*ppq + seconds * *bpm / 60.0);
}

void MainEngine::processPiece (juce::dsp::AudioBlock<float> piece)
{
    // One non-finite input sample would stay in the filters' state for good.
    for (size_t ch = 0; ch < piece.getNumChannels(); ++ch)
        QoFiniteGuard::zeroNonFinite (piece.getChannelPointer (ch), (int) piece.getNumSamples());

    const juce::dsp::ProcessContextReplacing<float> context (piece);
    // Gain targets are set before either gain stage runs, and the control sequencer steps before
    // the chains that read its output.
    updateParams();
    ctrlSeq.processBlock (true, static_cast<int> (piece.getNumSamples()));
    processGainStep (inputGain, context);
    modChain.process (context);
    rackChain.process (context);
    processGainStep (outputGain, context);
}
