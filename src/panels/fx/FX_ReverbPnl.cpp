/*
 * Describes the plain reverb panel once, on first call, as the bare section rows with grey
 * numboxes and no side column.
 */
#include "panels/fx/FX_ReverbPnl.h"

const FxPanelDescription& FX_ReverbPnl::description()
{
    static const auto rows = sectionWith ({});
    static const auto reverb = FxPanelDescription { 0.85f, rows, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
    return reverb;
}

FX_ReverbPnl::FX_ReverbPnl (FxId id, FxDataHandler& data) : FX_ReverbPanelBase (id, data, description(), { 0.57f, 0.22f, 0.66f, true, 0.29f, false }) {}
