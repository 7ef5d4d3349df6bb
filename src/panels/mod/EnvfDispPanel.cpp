/*
 * Gives the sweep display base the display level the engine publishes for one envelope-follower
 * unit, with the index clamped to the records present.
 */
#include "panels/mod/EnvfDispPanel.h"

#include "data/ModDataHandler.h"

EnvfDispPanel::EnvfDispPanel (ModDataHandler& handler, int index)
    : ModSweepDispPanel (handler, juce::SharedResourcePointer<QoVantor_ColorTheme>()->envfColor),
      unitIndex (juce::jlimit (0, (int) handler.envfData.size() - 1, index))
{
}

bool EnvfDispPanel::readNewValue (float& value)
{
    value = modData.envfData[(size_t) unitIndex].dispLevel;
    return true;
}
