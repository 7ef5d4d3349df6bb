#pragma once

#include "data/ModId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/rack/ModAddMenuColumns.h"

class AddComp;

/** The modulation add menu in the form of a call-out box's content: the grid of the
    popup form, on the display background; a click inserts the unit and closes the box. */
class ModAddMenuContent : public QoGuiBase
{
public:
    ModAddMenuContent (AddComp& owner, const std::array<bool, ModIds::numSources>& available);
    ~ModAddMenuContent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    [[nodiscard]] juce::TextButton& getButton (ModId unit) { return buttons[(size_t) unit]; }
    [[nodiscard]] juce::Label& getLabel (int index) { return labels[(size_t) index]; }

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<QoCLAF_ModSelButton> buttonLook;
    ModAddMenuColumns::Buttons buttons;
    ModAddMenuColumns::Labels labels;
    // The slot that opened the box; a state load can rebuild the slots while it is open.
    juce::Component::SafePointer<AddComp> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModAddMenuContent)
};
