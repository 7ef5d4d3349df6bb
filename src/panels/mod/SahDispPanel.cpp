/*
 * Feeds the sweeping display base class with one random unit's output, which it polls from the
 * shared mod data. readNewValue reports a value only when the unit's display phase has moved since
 * the last read. unitIsBipolar reads the unit's bipolar flag.
 */
#include "panels/mod/SahDispPanel.h"

#include "data/ModDataHandler.h"

SahDispPanel::SahDispPanel (ModDataHandler& handler, int index)
    : ModSweepDispPanel (handler, juce::SharedResourcePointer<QoVantor_ColorTheme>()->rndColor),
      unitIndex (juce::jlimit (0, (int) handler.rndData.size() - 1, index))
{
}

bool SahDispPanel::readNewValue (float& value)
{
    const auto& record = modData.rndData[(size_t) unitIndex];
    const float phase = record.dispValue1;
    // A NaN phase is never new.
    if (! (phase < lastPhase || phase > lastPhase))
        return false;
    // The stored phase never drops below 1.0e-8, so the initial 0 reads as unchanged, but a later
    // phase of 0 still counts as new.
    lastPhase = juce::jlimit (1.0e-8f, 1.0f, phase);
    value = record.dispValue2;
    return true;
}

bool SahDispPanel::unitIsBipolar() const
{
    return modData.rndData[(size_t) unitIndex].bipolar;
}
