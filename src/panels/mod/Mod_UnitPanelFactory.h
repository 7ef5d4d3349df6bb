#pragma once

#include "panels/mod/Mod_UnitPanelBase.h"

#include <memory>

// Creates the panel of a modulation unit by its kind; see the table in the .cpp.
namespace Mod_UnitPanelFactory
{
    // Null for an id that names no unit (further outputs such as 20, or outside 0-55).
    std::unique_ptr<Mod_UnitPanelBase> create (ModId unit, ModDataHandler&);
} // namespace Mod_UnitPanelFactory
