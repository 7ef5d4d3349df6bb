#pragma once

#include "panels/fx/FX_3BandEqPnl.h"
#include "panels/fx/FX_DynamicsPanel.h"
#include "panels/fx/FX_TiltEqPnl.h"
#include "unit/editor/fx/FxRackRig.h"

// The dynamics, formant and equaliser kinds in the rack of a real editor.
namespace FxDynEq
{
constexpr FxId threeBand = 17, formant = 18, tiltEq = 19, comp = 27, gate = 28;

// The rack holds the main filter and this unit alone; its panel once the power pass ran.
inline FX_TablePanel* loadUnit (FxRackRig& rig, FxId id)
{
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    EXPECT_TRUE (rig.awaitRack()) << id;
    return rig.panel<FX_TablePanel> (id);
}

inline juce::Component* displayOf (FX_TablePanel& panel)
{
    if (auto* dynamics = dynamic_cast<FX_DynamicsPanel*> (&panel))
        return &dynamics->getDisplay();
    if (auto* threeBandEq = dynamic_cast<FX_3BandEqPnl*> (&panel))
        return &threeBandEq->getDisplay();
    if (auto* tilt = dynamic_cast<FX_TiltEqPnl*> (&panel))
        return &tilt->getDisplay();
    return nullptr;
}
} // namespace FxDynEq
