#pragma once

#include "panels/mod/Mod_SahNumboxPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "panels/mod/SahCtrlButtonPanel.h"
#include "panels/mod/SahDispPanel.h"
#include "widgets/controls/RateCtrlPanel.h"

/** The panel of one random unit: its output trace, the bipolar and linear switches, the
    rate (free or synced), smoothing and output level. */
class Mod_RndPanel : public Mod_UnitPanelBase
{
public:

    Mod_RndPanel (ModId, ModDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;

    void resized() override;

    SahDispPanel display;
    SahCtrlButtonPanel switches;
    RateCtrlPanel rateCtrl;
    Mod_SahNumboxPanel numboxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_RndPanel)
};
