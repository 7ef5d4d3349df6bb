#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "panels/filter/Filter_PanLevPanel.h"
#include "panels/filter/Filter_ResoPanel.h"
#include "panels/filter/Filter_SvfPanel.h"
#include "widgets/controls/FilterTypeButton.h"
#include "widgets/controls/QoModulatableKnob.h"

class FilterEngineData;
class QoParamAttacher;

/** The main filter's zone of the editor: power, type selector and mix on the top strip,
    one tab per filter type below, and pan and level in the right column. Only the
    first two types have a page in this edition; the other tabs stay empty. */
class Filter_MainPanel : public QoGuiBase
{
public:
    Filter_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree filterMainTree, QoParamAttacher&,
                      FilterEngineData&);
    ~Filter_MainPanel() override;

    // The controls follow a load through their bindings.
    void presetChanged() {}
    void initall();
    void loadMainFilterStateFromVt (juce::ValueTree state);
    void filterModeChanged();
    void onoffButtonStateChange();

    void resized() override;

    FilterTypeButton typeButton { false };
    Filter_PanLevPanel panLevPanel;
    juce::TextButton powerButton;
    juce::Label mixLabel;
    QoModulatableKnob mixKnob { 2 };
    Filter_SvfPanel svfPanel;
    Filter_ResoPanel bp3Panel;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };

private:
    void setUpPowerButton();
    void setUpMix();

    juce::SharedResourcePointer<QoCLAF_SvgButton> svgButtonLook;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::AudioProcessorValueTreeState& apvts;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainPanel)
};
