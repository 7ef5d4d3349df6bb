#pragma once

#include "data/ModId.h"
#include "foundation/QoVantor_ColorTheme.h"
#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/ModAddMenuColumns.h"

/** The modulation rack's add menu: numbered buttons under the kind names, the single
    custom item of a popup menu. Only the LFO, 2DLFO, RND, ENVF and XY columns are
    visible; a unit already in the rack is offered disabled. */
class ModAddMenuContent2 : public juce::PopupMenu::CustomComponent
{
public:
    static constexpr int numLabels = ModAddMenuColumns::numColumns; // every kind, visible or not

    ModAddMenuContent2 (int width, int height, juce::Colour, AddComp& owner, const std::array<bool, ModIds::numSources>& available);
    ~ModAddMenuContent2() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void getIdealSize (int& width, int& height) override;

    [[nodiscard]] juce::TextButton& getButton (ModId unit) { return buttons[(size_t) unit]; }
    [[nodiscard]] juce::Label& getLabel (int index) { return labels[(size_t) index]; }

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<QoCLAF_ModSelButton> buttonLook;
    ModAddMenuColumns::Buttons buttons;
    ModAddMenuColumns::Labels labels;
    int idealWidth, idealHeight;
    // The slot that opened the menu; a state load can rebuild the slots while it is open.
    juce::Component::SafePointer<AddComp> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModAddMenuContent2)
};
