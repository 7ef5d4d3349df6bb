#pragma once

#include <JuceHeader.h>

/** A one-channel audio FIFO: the index bookkeeping and the samples it guards, both of
    the same size (the maximum block size plus one once prepared). */
struct AudioFifo
{
    explicit AudioFifo (int size = 128) : fifo (size), buffer (1, size) {}

    void setSize (int size)
    {
        fifo.setTotalSize (size);
        buffer.setSize (1, size);
    }

    juce::AbstractFifo fifo;
    juce::AudioBuffer<float> buffer;
};
