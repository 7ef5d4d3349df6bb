#pragma once

#include "engine/mod/ModSrcHandler.h"
#include "foundation/lookandfeel/QoCLAF_Base.h"

#include <JuceHeader.h>

class QoParamAttacher;

/** The box that shows and sets which control-sequencer lane switches a unit: it takes a
    dropped lane handle ("tsq1" .. "tsq16"), offers "Clear" and "Track 1" .. "Track 16" on
    a right click, and blinks while the pointer rests on the handle of its lane. */
class CtrlSeqTarget : public juce::Component, public juce::DragAndDropTarget, private juce::MultiTimer, private juce::Value::Listener
{
public:
    static constexpr int clearId = 1000;
    static constexpr int numLanes = 16;
    static constexpr int blinkMs = 350;

    CtrlSeqTarget();
    ~CtrlSeqTarget() override;

    // Binds the lane to property id of tree; a second later the box links itself to the
    // editor's indicated lane, if it is showing by then.
    void prepareParams (juce::ValueTree tree, QoParamAttacher&, juce::Identifier id);

    bool isInterestedInDragSource (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override;

    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;

    static juce::PopupMenu buildLaneMenu();
    // A lane-menu result: 1000 clears, 1001 .. 1016 choose a lane; others change nothing.
    void laneMenuResult (int result);
    // Links the blink to the editor's indicated lane (zero-based, -1 for none).
    void linkIndicatedLane (juce::Value indicatedLane);
    [[nodiscard]] bool isLinkedTo (const juce::Value& indicatedLane) const { return linkedLane.refersToSameSourceAs (indicatedLane); }

    [[nodiscard]] int getLane() const { return (int) laneSlider.getValue(); }
    [[nodiscard]] bool isBlinking() const { return isTimerRunning (blinkTimer); }
    [[nodiscard]] bool isOverlayVisible() const { return overlay.isVisible(); }
    [[nodiscard]] juce::String getLaneText() const;
    // The drawing's inner rectangle and bracket length, from the current size.
    [[nodiscard]] juce::Rectangle<float> getInnerArea() const;

private:
    static constexpr int blinkTimer = 1;

    void setLane (int lane);
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    void updateDispPath();

    juce::SharedResourcePointer<ModSrcHandler> names;
    juce::SharedResourcePointer<QoCLAF_Base> menuLook;
    juce::Slider laneSlider;
    juce::DrawablePath background, brackets, number, overlay;
    const juce::Colour accent { 0xff006cfa };
    juce::Value linkedLane;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CtrlSeqTarget)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeqTarget)
};
