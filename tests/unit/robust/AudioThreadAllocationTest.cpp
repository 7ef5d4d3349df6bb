// Everything a host may do between and within blocks, while the blocks themselves are
// counted: parameter automation (delivered on the audio thread, as the VST3 wrapper
// does), filter-type and rack changes arriving through state loads, new shaper curves
// and sequencer patterns, odd and oversized block lengths, hostile input. No block may
// allocate or free memory.
#include "ProcessorRig.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
constexpr int numAutomatedParameters = 24;

// The documents a session might load: full racks, partial ones, empty ones and racks
// with garbage tokens, with the filter type and power changing along with them.
std::vector<std::unique_ptr<juce::XmlElement>> statesToLoad (ProcessorRig& rig)
{
    const auto base = rig.saveDocument();
    std::vector<std::unique_ptr<juce::XmlElement>> states;
    states.push_back (withRacks (*base, fullModRack(), fullFxRack()));
    states.push_back (withRacks (*base, "MOD:250 290 490 530 10", "FX:10 20 30"));
    states.push_back (withRacks (*base, "MOD:", "FX:"));
    states.push_back (withRacks (*base, "MOD:x 90 -10 90 1e12 ", "FX:10 zz 4200 20"));
    for (size_t i = 0; i < states.size(); ++i)
    {
        states[i]->setAttribute ("A0_e0", (double) (i * 2 % 6));
        states[i]->setAttribute ("A0_a0", i == 3 ? 0.0 : 1.0);
    }
    return states;
}

float hostileSample (juce::Random& random)
{
    switch (random.nextInt (40))
    {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return 1000.0f;
        default: return random.nextFloat() - 0.5f;
    }
}
} // namespace

TEST (AudioThreadAllocation, noBlockAllocatesWhateverTheHostAndTheEditorDo)
{
    ProcessorRig rig (48000.0, 256);
    auto& modData = rig.processor.getModData();
    auto& seqData = rig.processor.getSeqData();
    const auto states = statesToLoad (rig);
    juce::Random random (99);

    // Every engine that runs once gets its first-block work out of the way.
    rig.loadDocument (*states[0]);
    auto warmUp = rig.makeBuffer (256);
    rig.render (warmUp);

    size_t allocations = 0, frees = 0;
    for (int block = 0; block < 600; ++block)
    {
        // Message-thread work between blocks, not counted.
        if (block % 25 == 0)
            rig.loadDocument (*states[(size_t) (block / 25) % states.size()]);
        if (block % 7 == 0)
            modData.shaperData[(size_t) random.nextInt (4)].handOverPoints ({ { 0.0f, random.nextFloat(), 0.3f },
                                                                             { 0.5f, random.nextFloat(), -0.8f } });
        if (block % 11 == 0)
        {
            seqData.ctrlSeqOn = true;
            seqData.patternIndex = random.nextInt (12);
            seqData.patternChanged = true;
        }

        const auto length = random.nextInt (5) == 0 ? 256 + random.nextInt (700) : random.nextInt (257);
        auto buffer = rig.makeBuffer (length);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, hostileSample (random));
        std::pair<int, float> changes[4];
        for (auto& [index, value] : changes)
            index = random.nextInt (numAutomatedParameters), value = random.nextFloat();

        ScopedAllocationCounter counter;
        for (const auto& [index, value] : changes)
            rig.automate (index, value);
        rig.render (buffer);
        allocations += counter.count();
        frees += counter.frees();
    }
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (frees, 0u);
}
