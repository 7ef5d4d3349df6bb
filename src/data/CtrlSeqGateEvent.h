#pragma once

/** The control sequencer's record of one lane for one block: the sample at which the
    lane switches and its state from there on; -1 when nothing switches in the block. */
struct CtrlSeqGateEvent
{
    int sampleOffset = 0;
    bool state = false;
};
