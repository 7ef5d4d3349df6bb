#pragma once

#include "foundation/QoVantor_ColorTheme.h"

/** The master strip's own background: a body with a framed header band. */
class MasterPanelBg : public juce::Component
{
public:
    explicit MasterPanelBg (juce::Colour fillColour);
    ~MasterPanelBg() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    const juce::Colour fill;
    std::array<juce::DrawablePath, 4> pieces;
    juce::DrawableComposite composite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanelBg)
};
