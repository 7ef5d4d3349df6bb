/*
 * Maps a unit id to a new panel of its kind through a table of creator functions indexed by
 * ModKind.
 */
#include "panels/mod/Mod_UnitPanelFactory.h"

#include "panels/mod/Mod_EnvfPanel.h"
#include "panels/mod/Mod_GateSeqPanel.h"
#include "panels/mod/Mod_LfoPanel.h"
#include "panels/mod/Mod_MacroPanel.h"
#include "panels/mod/Mod_MathPanel.h"
#include "panels/mod/Mod_RndPanel.h"
#include "panels/mod/Mod_StepSeqPanel.h"
#include "panels/mod/Mod_TwodLfoPanel.h"
#include "panels/mod/Mod_XyPanel.h"
#include "panels/mod/shaper/Mod_ShaperPanel.h"
#include "widgets/controls/QoDragDescription.h"

namespace
{
using Creator = std::unique_ptr<Mod_UnitPanelBase> (*) (ModId, ModDataHandler&);

// Builds the concrete panel and returns it as the base type the rack holds.
template <typename Panel>
std::unique_ptr<Mod_UnitPanelBase> make (ModId unit, ModDataHandler& data)
{
    return std::make_unique<Panel> (unit, data);
}

// One creator per kind, in ModKind order.
const Creator creators[] {
    make<Mod_LfoPanel>,     // lfo
    make<Mod_RndPanel>,     // rnd
    make<Mod_EnvfPanel>,    // envf
    make<Mod_XyPanel>,      // xy
    make<Mod_StepSeqPanel>, // stepSeq
    make<Mod_ShaperPanel>,  // shaper
    make<Mod_TwodLfoPanel>, // twodLfo
    make<Mod_MacroPanel>,   // macro
    make<Mod_GateSeqPanel>, // gateSeq
    make<Mod_MathPanel>,    // math
};
// The count check catches a kind added without a creator; the order within the table is not
// checked.
static_assert (std::size (creators) == numModKinds, "one creator per unit kind");
} // namespace

namespace Mod_UnitPanelFactory
{
std::unique_ptr<Mod_UnitPanelBase> create (ModId unit, ModDataHandler& data)
{
    // The id is checked first, so kindOf and the table lookup only ever see rack unit ids.
    if (! QoDragDescription::isModRackUnit (unit))
        return nullptr;
    return creators[(size_t) ModIds::kindOf (unit)](unit, data);
}
} // namespace Mod_UnitPanelFactory
