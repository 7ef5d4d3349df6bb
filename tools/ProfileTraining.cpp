// The workload a profile-guided build learns the audio path from: every filter type of the
// processor and the modulation rack with all its units, at the block sizes hosts use most.
// Built and run by scripts/build.sh between the instrumented build and the final one.
#include "BenchProcessor.h"
#include "FullModRack.h"
#include "data/FilterType.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSizes[] = { 32, 128, 512 };
constexpr int secondsPerRun = 1;

int blocksPerRun (int blockSize) { return secondsPerRun * (int) sampleRate / blockSize; }

void trainFilterType (int filterType)
{
    for (const auto blockSize : blockSizes)
    {
        BenchProcessor ours (filterType, sampleRate, blockSize);
        const auto source = makeNoise (3, blockSize);
        juce::AudioBuffer<float> work (3, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocksPerRun (blockSize); ++block)
        {
            work.makeCopyOf (source, true);
            ours.processor.processBlock (work, midi);
        }
    }
}

void trainModulationRack (ModRack::Units units)
{
    ModRack rack (units);
    for (const auto blockSize : blockSizes)
        for (int block = 0; block < blocksPerRun (blockSize); ++block)
            rack.run (blockSize);
}
} // namespace

int main()
{
    for (int filterType = 0; filterType < filterTypeCount; ++filterType)
        trainFilterType (filterType);
    // units as a user adds them, and every unit modulated by another
    trainModulationRack (ModRack::Units::atDefaults);
    trainModulationRack (ModRack::Units::routed);
    return 0;
}
