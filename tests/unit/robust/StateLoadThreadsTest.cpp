// Hosts load and save the state on a thread of their own (Linux hosts use their UI
// thread, which need not be JUCE's message thread) while the message thread runs the
// processor's timers and flushes parameter values into the trees, and while the audio
// thread plays. Loads that alternate two states used to crash within a few thousand.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
// A few hundred by default, so the run stays short; QO_STATE_STRESS_LOADS asks for more
// (scripts/tsan.sh documents a long run).
int numLoads()
{
    if (const char* text = std::getenv ("QO_STATE_STRESS_LOADS"))
        return juce::jmax (2, juce::String (text).getIntValue());
    return 400;
}
} // namespace

TEST (StateLoadThreads, aHostThreadLoadsAndSavesWhileTheMessageThreadAndTheAudioThreadWork)
{
    ProcessorRig rig (48000.0, 256);
    juce::Random random (14);
    const auto first = rig.saveDocument();
    for (int index = 0; index < 24; ++index)
        rig.automate (index, random.nextFloat());
    auto second = withRacks (*rig.saveDocument(), fullModRack(), fullFxRack());
    second->getChildByName ("filtermain")->setAttribute ("presetname", "Second");
    rig.loadDocument (*first);

    const auto loadsWanted = numLoads();
    std::atomic<int> loadsDone { 0 };
    std::atomic<bool> hostDone { false };

    std::thread audio ([&]
    {
        auto buffer = rig.makeBuffer (256);
        juce::Random noise (1);
        while (! hostDone)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, noise.nextFloat() - 0.5f);
            rig.render (buffer);
        }
    });

    std::thread host ([&]
    {
        for (int load = 0; load < loadsWanted; ++load)
        {
            rig.loadDocument (load % 2 == 0 ? *second : *first);
            const auto saved = rig.saveDocument();
            if (saved == nullptr || ! saved->hasTagName ("QOVANTORFREE"))
                ADD_FAILURE() << "save " << load << " gave no document";
            ++loadsDone;
        }
        hostDone = true;
    });

    // The message thread: timers, parameter edits from the generic editor, flushes.
    juce::Random edits (7);
    while (! hostDone)
    {
        rig.automate (edits.nextInt (24), edits.nextFloat());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    host.join();
    audio.join();
    EXPECT_EQ (loadsDone.load(), loadsWanted);

    // Quiet again: a load still sets what it holds.
    rig.loadDocument (*second);
    const auto loaded = rig.saveDocument();
    for (int index = 0; index < 24; ++index)
    {
        const auto id = rig.processor.paramIdList[index];
        const auto expected = second->getDoubleAttribute (id);
        EXPECT_NEAR (loaded->getDoubleAttribute (id), expected, 1.0e-4 * juce::jmax (1.0, std::abs (expected))) << id;
    }
    EXPECT_EQ (rig.processor.getProgramName (0), "Second");
}
