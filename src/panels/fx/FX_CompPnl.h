#pragma once

#include "panels/fx/FX_DynamicsPanel.h"

/** The compressor's panel: threshold and ratio knobs left of the curve and meter
    display, output gain, "Makeup" and mix on the right, attack and release under the
    display. */
class FX_CompPnl : public FX_DynamicsPanel
{
public:
    FX_CompPnl (FxId, FxDataHandler&);
    ~FX_CompPnl() override;

    static const FxPanelDescription& description();

private:
    void layOutBody (juce::Rectangle<int> inner) override;

    juce::SharedResourcePointer<QoCLAF_DirButton> makeupLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CompPnl)
};
