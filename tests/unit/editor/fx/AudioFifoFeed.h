#pragma once

#include "plugin/AudioFifo.h"

#include <functional>

// Writes samples into an audio FIFO as the audio side would, into every channel its
// buffer has; returns how many the FIFO took.
inline int feedFifo (AudioFifo& fifo, int numSamples, const std::function<float (int)>& sampleAt)
{
    int start1, size1, start2, size2;
    fifo.fifo.prepareToWrite (numSamples, start1, size1, start2, size2);
    int n = 0;
    for (auto [start, size] : { std::pair (start1, size1), std::pair (start2, size2) })
        for (int i = start; i < start + size; ++i, ++n)
            for (int ch = 0; ch < fifo.buffer.getNumChannels(); ++ch)
                fifo.buffer.setSample (ch, i, sampleAt (n));
    fifo.fifo.finishedWrite (size1 + size2);
    return size1 + size2;
}
