#include <JuceHeader.h>
#include <gtest/gtest.h>

// JUCE's message manager, fonts and timers need an initialised GUI subsystem.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInit;
    return RUN_ALL_TESTS();
}
