#pragma once

#include "panels/mod/Mod_UnitPanelBase.h"
#include "panels/mod/Mod_XyNumboxPanel.h"
#include "panels/mod/XyDispPanel.h"

/** The rack panel of an XY pad unit (ModId 16 to 19): the pad on which X and Y are
    picked, and the strip of X and Y number boxes with a drag handle per output. */
class Mod_XyPanel : public Mod_UnitPanelBase
{
public:
    Mod_XyPanel (ModId, ModDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;

    void resized() override;

    static constexpr ModId firstUnit = 16;

    const int unitIndex;
    XyDispPanel xyDispPanel;
    Mod_XyNumboxPanel xyNumboxPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_XyPanel)
};
