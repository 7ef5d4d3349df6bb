#pragma once

#include "data/FxId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"

class AddComp;

/** The effect rack's add menu, the content of a call-out box: nine categories with their
    effect kinds as columns of buttons. A kind that cannot be added is offered disabled;
    a click inserts the kind at the slot and closes the box. */
class FxAddMenuContent : public QoGuiBase
{
public:
    static constexpr int numCategories = 9;

    FxAddMenuContent (AddComp& owner, const std::array<bool, FxIds::numUnits>& available);
    ~FxAddMenuContent() override;

    // The menu's size over an editor of that size.
    static juce::Rectangle<int> sizeFor (juce::Rectangle<int> editorBounds);

    void paint (juce::Graphics&) override;
    void resized() override;

    [[nodiscard]] juce::TextButton& getButton (FxId id) { return buttons[(size_t) id]; }
    [[nodiscard]] juce::Label& getLabel (int category) { return labels[(size_t) category]; }

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<QoCLAF_ModSelButton> buttonLook;
    // Button i adds FxId i; button 0, the main filter, is never set up.
    std::array<juce::TextButton, FxIds::numUnits> buttons;
    std::array<juce::Label, numCategories> labels;
    const juce::Colour colour { 0xffc5c5c5 };
    // The slot that opened the box; a state load can rebuild the slots while it is open.
    juce::Component::SafePointer<AddComp> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxAddMenuContent)
};
