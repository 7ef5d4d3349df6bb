#pragma once

#include "engine/mod/ModSrcHandler.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"

class QoParamAttacher;

/** One source term of a math unit: which modulation source feeds it and at which level.
    The user drops a source's drag handle on it, empties it with Clear and drags the
    level bar. It shows the source's short label in the colour of its kind, or "--". Both
    values live in the unit tree; the slot redraws whenever the source property changes,
    whatever changed it. */
class ModMathSourcePanel : public QoGuiBase,
                           public juce::DragAndDropTarget,
                           public juce::SettableTooltipClient,
                           private juce::Value::Listener
{
public:
    static constexpr int numSlots = 3;
    // The largest source a drop stores: math outputs (53-56) would feed a math unit
    // from another, so they are refused.
    static constexpr int maxDroppedSource = 52;

    ModMathSourcePanel();
    ~ModMathSourcePanel() override;

    // slot 0, 1 or 2: the properties "c0"/"i0", "d0"/"j0" or "e0"/"k0" under head.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head, int slot);
    void updateDisplay();

    // The label the slot shows for a source value and the colour of its glyphs.
    [[nodiscard]] static juce::String labelFor (int source);
    [[nodiscard]] static juce::Colour labelColourFor (int source);

    [[nodiscard]] int getSource() const { return (int) sourceHolder.getValue(); }
    [[nodiscard]] const juce::String& getShownText() const noexcept { return shownText; }
    [[nodiscard]] juce::Colour getShownColour() const noexcept { return shownColour; }
    [[nodiscard]] bool showsLabel() const { return labelPath.isVisible(); }

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton clearButton;
    juce::Slider levelBar;

private:
    void valueChanged (juce::Value&) override;
    // The source a description names, if a drop may store it; else -1.
    [[nodiscard]] int droppableSource (const SourceDetails&);

    juce::SharedResourcePointer<ModSrcHandler> sources;
    juce::SharedResourcePointer<QoCLAF_ClearButton> clearLook;
    juce::SharedResourcePointer<QoCLAF_BarSlider> barLook;
    juce::Rectangle<float> frameArea, labelArea;
    juce::Slider sourceHolder;
    juce::DrawablePath labelPath;
    juce::DrawablePath framePath;
    juce::String shownText;
    juce::Colour shownColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMathSourcePanel)
};
