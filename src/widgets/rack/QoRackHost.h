#pragma once

#include <JuceHeader.h>

class AddComp;

/** What a rack's side strip needs of the rack panel around it, which sits in the panel
    layer above. Both racks implement it; the strip finds it among its parents at the
    moment of use and does nothing when there is none. */
class QoRackHost
{
public:
    virtual ~QoRackHost() = default;

    // Applies the strip's power button to every unit panel and insertion slot.
    virtual void applyRackPower() = 0;
    // "Minimize All" (0) or "Unminimize All" (1).
    virtual void trigMinMaxUnitPanels (int openAll) = 0;
    // "Delete All", as one undo step.
    virtual void deleteAllUnitsAsOneStep() = 0;
};

/** What an insertion slot needs of the rack content it sits in: the add menu of that
    rack's unit kinds, and the insertion of the chosen one. */
class QoRackInsertTarget
{
public:
    virtual ~QoRackInsertTarget() = default;

    // Shows the slot's add menu with the kinds this rack can still take.
    virtual void showAddMenu (AddComp& slot) = 0;
    virtual void insertUnit (int id, int insertIndex) = 0;
};
