#pragma once

#include "data/ModId.h"
#include "foundation/QoVantor_ColorTheme.h"
#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"

/** The "+" slot a rack shows before, between and after its unit panels: a click opens
    the add menu, and the chosen unit is inserted at the slot's position. */
class AddComp : public juce::Component, public juce::ComponentListener, public juce::SettableTooltipClient
{
public:
    explicit AddComp (int insertIndex);
    ~AddComp() override;

    // Asks the rack content around the slot for its add menu.
    void OpenPopupMenu();
    // The modulation add menu, its buttons enabled where available is true.
    void showModAddMenu (const std::array<bool, ModIds::numSources>& available);
    // Inserts the chosen unit. The rack rebuilds its slots on an add, which deletes this
    // slot, so the insertion runs after the caller has returned.
    void resultFromCallOut (int id);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override { OpenPopupMenu(); }
    void paint (juce::Graphics&) override;
    void resized() override;
    void componentBeingDeleted (juce::Component&) override;

    // The add menu's size for an editor of that size: 0.35 x 0.5 of it.
    static juce::Rectangle<int> menuSizeFor (juce::Rectangle<int> editorBounds);

    [[nodiscard]] int getInsertIndex() const noexcept { return insertIndex; }
    [[nodiscard]] bool isHovered() const noexcept { return hover; }
    [[nodiscard]] juce::Component& getAnchor() noexcept { return anchor; }

private:
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> menuLook;
    juce::Path plusPath;
    bool hover = false;
    const int insertIndex;
    juce::Component anchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
