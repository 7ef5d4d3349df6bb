/*
 * Empty default hooks, so a panel overrides only the ones it uses.
 */
#include "foundation/QoGuiBase.h"

void QoGuiBase::calloutBoxButtonIsClicked (int) {}

void QoGuiBase::localPresetIsChanged() {}
