#pragma once

#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/mod/EnvfDispPanel.h"
#include "panels/mod/Mod_EnvfNumboxPanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"

/** The panel of one envelope-follower unit: the sidechain switch "Ext", the envelope
    trace, and input gain, rise, fall and delay. */
class Mod_EnvfPanel : public Mod_UnitPanelBase
{
public:

    Mod_EnvfPanel (ModId, ModDataHandler&);
    ~Mod_EnvfPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;

    void resized() override;

    EnvfDispPanel display;
    Mod_EnvfNumboxPanel numboxes;
    juce::TextButton extButton;

private:
    juce::SharedResourcePointer<QoCLAF_LfoButton> extLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_EnvfPanel)
};
