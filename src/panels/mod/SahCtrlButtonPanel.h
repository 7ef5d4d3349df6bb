#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"

class QoParamAttacher;

/** The random unit's switches: bipolar output and linear interpolation between points. */
class SahCtrlButtonPanel : public QoGuiBase
{
public:
    SahCtrlButtonPanel();
    ~SahCtrlButtonPanel() override;

    // Binds "Bi" to head + "c0" and "Lin" to head + "d0".
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton bipolarButton, linearButton;

private:
    juce::SharedResourcePointer<QoCLAF_LfoButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahCtrlButtonPanel)
};
