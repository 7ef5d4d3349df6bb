/*
 * Fills each wave's table from the shared handler's function of the same index.
 */
#include "dsp/LfoSharedTable.h"

LfoSharedTable::LfoSharedTable()
{
    for (size_t i = 0; i < waves.size(); ++i)
        waves[i].initialise (waveHandler->getWavetableFunc ((int) i), 0.0f, 1.0f, 128);
}
