/*
 * Gives the simple delay no own controls, so only the shared delay section is built and laid out.
 */
#include "panels/fx/FX_SmpDLPnl.h"

namespace
{
const FxPanelDescription simpleDelay { 0.76f, {}, FxPanelDescription::Layout::own, 0.91f, 0.65f, 0.7f, &FX_DelayPanelBase::section (false) };
} // namespace

const FxPanelDescription& FX_SmpDLPnl::description() { return simpleDelay; }

FX_SmpDLPnl::FX_SmpDLPnl (FxId id, FxDataHandler& data) : FX_DelayPanelBase (id, data, simpleDelay) {}
