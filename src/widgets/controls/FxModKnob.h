#pragma once

#include "dsp/Scurve.h"
#include "engine/mod/ModSrcHandler.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "plugin/QoUndoSteps.h"

class QoParamAttacher;

/** One modulation slot of a parameter: a small dial for the amount (-1 .. +1)
    that shows its source by a short label in the colour of the source's kind.
    The source lives in a hidden slider. Sources are assigned from the rack's
    assign menu (right click) or by dropping a modulator's drag handle onto the
    slot. */
class FxModKnob : public QoGuiBase,
                  public juce::DragAndDropTarget,
                  public juce::MultiTimer,
                  private juce::Value::Listener
{
public:
    // The amount dial: a right click opens the owning slot's assign menu.
    class PopupSlider : public juce::Slider
    {
    public:
        void mouseDown (const juce::MouseEvent&) override;
        double snapValue (double value, juce::Slider::DragMode) override;
    };

    FxModKnob();
    ~FxModKnob() override;

    void setAttachment (juce::ValueTree tree, QoParamAttacher& attacher, juce::String sourceId, juce::String amountId);

    void setListenerIfNotYet();
    void updateModTargetDisp();

    void reset();
    void setValue (float amount);
    void setSrcVal (double source);
    [[nodiscard]] double getModDepVal() const { return popupSlider.getValue(); }
    [[nodiscard]] double getModSrcVal() const { return srcSlider.getValue(); }
    [[nodiscard]] bool isModAssignActive() const { return srcSlider.getValue() > 0.0; }

    void setBgColor (juce::Colour);
    void setOutlineColor (juce::Colour);
    void setDispBgColor (juce::Colour);

    void openPopupMenu (const juce::MouseEvent&);
    // The assign menu closed with this item id: 0 keeps the slot, r > 0 selects
    // source r - 1.
    void applyAssignMenuResult (int itemId);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The source colour of slot value k (1 .. 56); transparent black for none.
    static juce::Colour sourceColour (const QoVantor_ColorTheme&, int k);

    PopupSlider& getDial() noexcept { return popupSlider; }

    int modKnobIndex = 0;

    static constexpr int blinkTimer = 1, bindTimer = 2;

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    bool tryBindEditorValues();
    void applyBlinkRule();
    void publishDepth();
    [[nodiscard]] int sourceValue() const { return (int) srcSlider.getValue(); }
    [[nodiscard]] bool acceptsDescription (const SourceDetails&);

    juce::SharedResourcePointer<QoCLAF_ModKnob> modKnobLook;
    juce::SharedResourcePointer<Scurve> scurve;
    juce::SharedResourcePointer<ModSrcHandler> sourceNames;
    juce::SharedResourcePointer<QoCLAF_ModAssignMenu> assignMenuLook;

    bool listenersSet = false;
    bool attached = false;
    // The slot clears itself when its source goes: that follows the change, it is no edit.
    QoUndoSteps* undoSteps = nullptr;
    PopupSlider popupSlider;
    juce::Slider srcSlider;
    juce::Colour bgColor { 0xff000000 };
    juce::Colour outlineColor { 0xff909090 };
    juce::Colour dispBgColor { 0xff303030 };
    juce::Value modPolValue, indctSrcValue, modActiveValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};
