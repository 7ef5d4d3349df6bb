// The state's text form reaches the processor without the host call's safety net (the
// editor pastes it): damaged text must neither throw nor leave a non-finite parameter,
// and the blocks after it must stay finite. A valid text afterwards restores exactly.
#include "ProcessorRig.h"
#include "support/StateDamage.h"

#include <gtest/gtest.h>

TEST (DamagedStateText, neverThrowsNorLeavesANonFiniteParameterAndAValidTextRestores)
{
    ProcessorRig rig (48000.0, 128);
    auto& processor = rig.processor;
    const auto valid = withRacks (*rig.saveDocument(), fullModRack(), "FX:10 20 30 40");
    valid->setAttribute ("A0_e0", 2.0);
    const auto validText = valid->toString();
    processor.setStateFromText (validText);
    const auto expected = rig.saveDocument();

    juce::Random random (77);
    auto buffer = rig.makeBuffer (128);
    for (int round = 0; round < 1000; ++round)
    {
        auto document = std::make_unique<juce::XmlElement> (*valid);
        for (int damages = 1 + random.nextInt (6); --damages >= 0;)
            StateDamage::damage (*document, random);
        auto text = document->toString();
        if (round % 5 == 0)
            text = text.substring (0, random.nextInt (text.length()));

        EXPECT_NO_THROW (processor.setStateFromText (text)) << "round " << round;
        for (const auto& id : processor.paramIdList)
            ASSERT_TRUE (std::isfinite (processor.valueTreeState.getRawParameterValue (id)->load()))
                << id << " after round " << round;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        rig.render (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "round " << round;
    }

    processor.setStateFromText (validText);
    EXPECT_TRUE (rig.saveDocument()->isEquivalentTo (expected.get(), true));
}
