// The audio thread may only try the locks other threads hold: while the message thread
// holds each lock of the design, with the work that needs it pending, blocks must keep
// coming. A block that waits on the lock would wait for ever, so this is deadlock
// detection with a generous bound, not a timing test.
#include "PrivateMember.h"
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using ModOrderLock = QoPublished<ModRackOrder>;
using FxOrderLock = QoPublished<FxRackOrder>;
QO_PRIVATE_MEMBER (ModOrderSpinLock, ModOrderLock, juce::SpinLock, spinLock)
QO_PRIVATE_MEMBER (FxOrderSpinLock, FxOrderLock, juce::SpinLock, spinLock)
QO_PRIVATE_MEMBER (FxPublishedOrder, FxDataHandler, FxOrderLock, rackOrder)
QO_PRIVATE_MEMBER (GridLock, GateCtrlSeqData, juce::SpinLock, gridLock)
QO_PRIVATE_MEMBER (ParamLock, QoParamBase, juce::CriticalSection, paramLock)
QO_PRIVATE_MEMBER (ValueTreeStateLock, juce::AudioProcessorValueTreeState, juce::CriticalSection, valueTreeChanging)

namespace
{
// A lock as a held-and-released pair, with the flags that make the audio thread want it.
struct HeldLock
{
    const char* name;
    std::function<void()> enter, exit, raisePendingWork;
};

template <typename Lock>
HeldLock holding (const char* name, Lock& lock, std::function<void()> raisePendingWork)
{
    return { name, [&lock] { lock.enter(); }, [&lock] { lock.exit(); }, std::move (raisePendingWork) };
}

// Holds the lock while another thread renders blocks, automating parameters as the
// VST3 wrapper does; true when every block came before the bound ran out.
bool audioRunsWhileHeld (const HeldLock& lock, ProcessorRig& rig, int numBlocks)
{
    lock.enter();
    lock.raisePendingWork();
    std::atomic<bool> finished { false };
    std::thread audio ([&]
    {
        auto buffer = rig.makeBuffer (256);
        juce::Random random (5);
        for (int block = 0; block < numBlocks; ++block)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);
            rig.automate (random.nextInt (24), random.nextFloat());
            rig.render (buffer);
        }
        finished = true;
    });

    // Far longer than the blocks take under a sanitizer on a busy machine.
    constexpr auto generousBound = std::chrono::seconds (60);
    const auto deadline = std::chrono::steady_clock::now() + generousBound;
    while (! finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    const bool completed = finished;
    lock.exit();
    audio.join();
    return completed;
}
} // namespace

TEST (AudioThreadLocks, blocksNeverWaitForALockTheMessageThreadHolds)
{
    ProcessorRig rig (48000.0, 256);
    auto& processor = rig.processor;
    rig.loadDocument (*withRacks (*rig.saveDocument(), fullModRack(), fullFxRack()));
    auto& modData = processor.getModData();
    auto& fxData = processor.getFxData();
    auto& seqData = processor.getSeqData();
    seqData.ctrlSeqOn = true;

    auto& fxOrder = fxData.*memberPointer (FxPublishedOrder {});
    const HeldLock locks[] = {
        holding ("modulation rack order", modData.rackOrder.*memberPointer (ModOrderSpinLock {}), [&] { modData.chainChanged = true; }),
        holding ("effect rack order", fxOrder.*memberPointer (FxOrderSpinLock {}), [&] { fxData.chainChanged = true; }),
        holding ("shaper points", modData.shaperData[0].pointLock, [&] { for (auto& shaper : modData.shaperData) shaper.pointsPending = true; }),
        holding ("sequencer grids", seqData.*memberPointer (GridLock {}), [&] { seqData.patternChanged = true; }),
        holding ("parameter defaults", static_cast<QoParamBase&> (processor).*memberPointer (ParamLock {}), [] {}),
        holding ("value-tree state", processor.valueTreeState.*memberPointer (ValueTreeStateLock {}), [] {}),
        holding ("compressor meter", fxData.compData.meterLock, [] {}),
        holding ("gate meter", fxData.gateData.meterLock, [] {}),
    };

    for (const auto& lock : locks)
        EXPECT_TRUE (audioRunsWhileHeld (lock, rig, 50)) << "the audio thread waits for the " << lock.name << " lock";
}
