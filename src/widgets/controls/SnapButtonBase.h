#pragma once

#include "widgets/presets/QoOverWritePresetWndw.h"

/** A button for one of twelve control-sequencer snapshots. Dragged onto another
    snapshot button of the same editor, it asks whether to copy its snapshot there. */
class SnapButtonBase : public juce::TextButton, public juce::DragAndDropContainer, public juce::DragAndDropTarget
{
public:
    static constexpr int numSnapshots = 12;
    static constexpr const char* dragDescription = "snapshot";

    explicit SnapButtonBase (int index);

    [[nodiscard]] int getIndex() const noexcept { return index; }
    // "A" to "L" for snapshots 0 to 11.
    static juce::String letterFor (int snapshot);
    // The question asked before snapshot `from` is copied onto snapshot `to`.
    static juce::String questionFor (int from, int to);

    // The dragged button's "snapindex" (one-based); -1 when it is gone or has none.
    static int getSrcIndex (const SourceDetails&);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // The question window: "OK" copies the snapshot through the processor, "Cancel"
    // only closes. Laid out and painted as the unit-preset overwrite question.
    class QoConfirmWndw : public QoOverWritePresetWndw
    {
    public:
        QoConfirmWndw (int from, int to, SnapButtonBase& owner, juce::String question);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoConfirmWndw)
    };

private:
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
