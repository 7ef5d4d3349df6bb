#include "engine/mod/ModSrcHandler.h"

#include "data/ModId.h"


ModSrcHandler::ModSrcHandler()
{
    // The outputs of each kind are counted from 1; a unit with two outputs has X and Y.
    for (const auto& kind : modUnitKinds)
    {
        for (int output = 0; output < kind.numChannels(); ++output)
        {
            sourceNames.add (juce::String (kind.name) + juce::String (output + 1));
            shortLabels[(size_t) (kind.firstId + output)] = kind.outputsPerUnit == 2
                                                                ? juce::String (output % 2 == 0 ? "X" : "Y") + juce::String (output / 2 + 1)
                                                                : juce::String (output + 1);
        }
    }

    for (int lane = 1; lane <= 16; ++lane)
        laneNames.add ("tsq" + juce::String (lane));
}
