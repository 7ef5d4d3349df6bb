#pragma once

#include "data/FxId.h"

#include <JuceHeader.h>

#include <memory>

class FX_UnitPanelBase;
class FxDataHandler;
struct AudioFifo;

/** One row per effect-rack kind, by FxId: how the kind shows in the rack (title,
    unit-preset extension, width over the row height) and which panel class serves it. */
struct FX_PanelKind
{
    using Creator = std::unique_ptr<FX_UnitPanelBase> (*) (FxId, FxDataHandler&, AudioFifo*);

    const char* title;
    const char* presetExtension;
    float widthFactor;
    Creator create;

    static const FX_PanelKind& of (FxId);
};

namespace FX_PanelRegistry
{
// The panel of a kind, or null for an id outside 0..40 or the scope without the
// processor's audio FIFO.
std::unique_ptr<FX_UnitPanelBase> create (FxId, FxDataHandler&, AudioFifo*);
} // namespace FX_PanelRegistry
