#pragma once

#include "panels/mod/Mod_UnitPanelBase.h"

// A unit panel with the header, width and colour of its kind and no controls of its
// own: what the rack shows for a kind whose panel is not built.
class Mod_EmptyUnitPanel : public Mod_UnitPanelBase
{
public:
    using Mod_UnitPanelBase::Mod_UnitPanelBase;
};
