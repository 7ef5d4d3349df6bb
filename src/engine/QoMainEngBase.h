#pragma once

#include <juce_dsp/juce_dsp.h>

/** The main engine's host-clock state: the process spec of the last prepare and what the
    clock step remembers from block to block. */
class QoMainEngBase
{
public:
    virtual ~QoMainEngBase() = default;

protected:
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    /** The block end came within 0.05 quarter notes of the loop end. */
    bool loopEndArmed = false;
    bool ctrlSeqResetPending = false;
    /** The next playing block resets the whole engine. */
    bool needsReset = true;
    double lastLoopPpq = -1.0;
    float hostBpm = 10.0f;
};
