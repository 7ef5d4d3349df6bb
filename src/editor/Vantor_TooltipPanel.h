#pragma once

#include "editor/TooltipComponent.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"

/** The strip along the editor's bottom edge: an information icon and the tooltip of the
    component under the pointer, in place of tooltip popups. */
class Vantor_TooltipPanel : public QoGuiBase
{
public:
    Vantor_TooltipPanel();

    void resized() override;

    [[nodiscard]] const juce::Label& getIcon() const { return icon; }
    [[nodiscard]] TooltipComponent& getTextLabel() { return text; }

private:
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> iconLook;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> textLook;
    juce::Label icon;
    juce::Colour bgColour;
    TooltipComponent text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vantor_TooltipPanel)
};
