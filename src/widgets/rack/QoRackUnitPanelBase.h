#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "plugin/QoUndoSteps.h"
#include "widgets/controls/DdItem.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/presets/ChildProcessLauncher.h"
#include "widgets/presets/NativePresetChoosers.h"
#include "widgets/presets/UnitPresetManager.h"
#include "widgets/rack/CtrlSeqTarget.h"
#include "widgets/rack/QoRackUnitHeaderLayout.h"

/** Base of every rack unit panel: the header strip on the left (power, minimise, the
    vertical title and a modulator drag handle), the painted header and body, the
    control-sequence box, the right-click panel menu with its unit presets, and reordering
    by dragging the header onto another unit. The concrete panel lays its controls out in
    the body area, after calling resizedGlobalItems() in its resized(). */
class QoRackUnitPanelBase : public QoGuiBase,
                            public juce::DragAndDropContainer,
                            public juce::DragAndDropTarget,
                            private UnitPresetManager::Client,
                            private PresetUi
{
public:
    enum MenuId
    {
        initializeId = 1004,
        deleteId = 1005
    };

    static constexpr int minPressMsForDrag = 40;

    QoRackUnitPanelBase();
    ~QoRackUnitPanelBase() override;

    void calloutBoxButtonIsClicked (int buttonIndex) override;
    void localPresetIsChanged() override {}

    // The unit's hooks; every one is empty or neutral here.
    virtual void initialize() {}
    // Copies each property of source that target already has into target.
    virtual void syncValueTreeNotifyListeners (const juce::ValueTree& source, juce::ValueTree& target);
    [[nodiscard]] virtual float getWidthFactor() const { return widthFactor; }
    virtual void minimizedButtonClicked() {}

    bool isInterestedInDragSource (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;

    virtual bool canAcceptDragSrc (const SourceDetails&) { return false; }
    virtual void unitPaelIsDropped (const SourceDetails&) {}
    [[nodiscard]] virtual juce::String getDragSrcIdStr() { return {}; }
    virtual void ctrlSqTargetIsChanged() {}
    virtual void openPanelMenu (juce::Component* target, const juce::MouseEvent&);
    virtual juce::PopupMenu getMyPanelMenu (bool);
    virtual juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName);
    virtual void presetLoadHandler (int index);
    virtual void loadUnitStateFromVt (const juce::ValueTree&) {}
    [[nodiscard]] virtual juce::String getPresetFolderPath() { return {}; }
    virtual void openPresetFolder();
    virtual void setPresetFolderPath();
    virtual void onoffButtonStateChange() {}
    virtual void createParamMap() {}
    virtual void deleteThisModule() {}

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    // Carries out a panel-menu choice: the preset entries, "Initialize" and "Delete This
    // Module". Deleting destroys this panel, so nothing touches it afterwards.
    void panelMenuHandler (int id);
    // A drag reorders the unit when the press lasted over 40 ms and began in the header
    // above the title's bottom, outside the handle's square.
    [[nodiscard]] bool canStartReorderDrag (const juce::MouseEvent&) const;

    [[nodiscard]] bool isMinimised() const { return minimiseButton.getToggleState(); }
    // From a moment after the panel is built, the controls follow every power change.
    [[nodiscard]] bool isFollowingPower() const { return followsPower; }
    [[nodiscard]] bool isDragHovered() const { return dragHover; }
    [[nodiscard]] juce::Rectangle<int> getBodyArea() const { return bodyArea; }
    [[nodiscard]] const QoRackUnitHeaderLayout& getHeaderLayout() const { return headerLayout; }
    [[nodiscard]] UnitPresetManager* getPresetManager() { return presets.get(); }
    [[nodiscard]] const juce::String& getPresetExtension() const { return presetExtension; }

    juce::TextButton powerButton, minimiseButton;
    juce::Label titleLabel;
    CtrlSeqTarget ctrlSeqTarget;
    DdItem dragHandle;

protected:
    void initLabel (juce::Label&, juce::String text, juce::Colour background, juce::Colour textColour, float fontSize);
    void initPowerButton (juce::TextButton&, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn, juce::Colour textOff);
    void initShowHideButton (juce::TextButton&, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn, juce::Colour textOff);
    void initMenuButton (juce::TextButton&, juce::String text, juce::Colour on, juce::Colour off, juce::Colour textOn, juce::Colour textOff);
    void updateSideWidgetBgColor();
    void resizedGlobalItems();
    void createBgPath();

    // Sets the unit-preset file extension; a panel without one offers no preset entries.
    void setPresetExtension (const juce::String& extension);

    // onoffButtonStateChange() runs delayMs from now (unless the panel is gone by then)
    // and from then on at every change of the power toggle, whatever made it: a click,
    // an undo or redo, a state or preset load.
    void followPowerFrom (int delayMs);
    // Applies the power toggle to the controls at once.
    void applyPowerNow();

    // Runs call on the nearest parent of that class once the caller has returned, as
    // anything must that may destroy this panel; nothing when that parent is gone.
    template <typename Parent, typename Call>
    void callParentLater (Call call)
    {
        if (auto* parent = findParentComponentOfClass<Parent>())
            juce::MessageManager::callAsync (
                [safe = juce::Component::SafePointer<Parent> (parent), call]
                {
                    if (safe != nullptr)
                        call (*safe);
                });
    }

    juce::SharedResourcePointer<QoCLAF_SvgButton> svgButtonLook;
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> verticalLabelLook;
    juce::SharedResourcePointer<QoCLAF_PopupMenu> popupMenuLook;

    juce::Colour headerColour, bodyColour;
    float widthFactor = 0.1f;
    bool deleteDisabled = false;
    bool presetsEnabled = true;
    std::vector<juce::String> excludedNames;
    juce::UndoManager* undoManager = nullptr;
    QoUndoSteps* undoSteps = nullptr;

private:
    void PanelDragAndDrop (const juce::MouseEvent&);

    // UnitPresetManager::Client
    PluginSettingState* getSettings() override;

    // PresetUi
    void showPresetMessage (PresetMessage) override;
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, FileAnswer onChosen) override;
    void chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen) override;
    void askOverwrite (const juce::String& question, OverwriteCallback onAnswer) override;

    juce::DrawablePath headerShape, dropHighlight, bodyShape, separator, fifthShape;
    juce::DrawableComposite bgComposite;
    QoRackUnitHeaderLayout headerLayout;
    juce::Rectangle<int> bodyArea;
    bool dragHover = false;

    bool followsPower = false;
    bool shownPower = true;

    juce::String presetExtension;
    NativePresetChoosers choosers { [this] { return QoEditorHost::findEditorFor (*this); } };
    ChildProcessLauncher launcher;
    std::unique_ptr<UnitPresetManager> presets;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QoRackUnitPanelBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoRackUnitPanelBase)
};
