#pragma once

#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "panels/mod/Mod_UnitPanelBase.h"
#include "panels/mod/TwodLfoDdPanel.h"
#include "panels/mod/TwodLfoDispPanel.h"
#include "panels/mod/TwodLfoNumboxPanel.h"
#include "widgets/controls/RateCtrlPanel.h"

/** The rack panel of a two-dimensional LFO unit (ModId 32 to 35): the figure display,
    the X and Y output handles, the figure chooser, the rate control and the Shape and
    Size number boxes. */
class Mod_TwodLfoPanel : public Mod_UnitPanelBase
{
public:
    Mod_TwodLfoPanel (ModId, ModDataHandler&);
    ~Mod_TwodLfoPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;
    void valueChanged (juce::Value&) override;

    // Opens the six figures in a popup over the rack.
    void openShapeSelPanel();

    void resized() override;

    static constexpr ModId firstUnit = 32;
    static constexpr int numFigures = TwodLfoShapeHelper::numFigures;

    const int unitIndex;
    TwodLfoDispPanel twodLfoDispPanel;
    TwodLfoDdPanel twodLfoDdPanel;
    RateCtrlPanel rateCtrlPanel;
    TwodLfoNumboxPanel twodLfoNumboxPanel;
    // Holds the figure id; never shown.
    juce::Slider shapeSlider;
    juce::TextButton shapeSelButton;

private:
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> shapeMenuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_TwodLfoPanel)
};
