#pragma once

#include "data/ModDataHandler.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"

class QoParamAttacher;

/** The 16 step bars of a step sequencer. The bars take no mouse events themselves:
    this row routes each event to the bar under the pointer, so one sweep sets every
    step it crosses. Steps joined to the step before them are hidden and the first
    step of a joined run is drawn across the run. While the row is showing, the step
    the engine plays is highlighted. */
class Mslider : public QoGuiBase, private juce::MultiTimer
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numJoins = numSteps - 1;
    static constexpr int playheadTimer = 0;
    static constexpr int displaySwitchTimer = 2;

    Mslider (ModDataHandler& handler, int unitIndex);
    ~Mslider() override;

    // Binds step k to head + "l0" .. "l9", "m0" .. "m5" (0 to 1, default 0, with undo).
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head);

    void setGateFactor (float);
    void setOutputFactor (float);
    void setBiFlag (bool);
    // Shapes are kept to the look's seven outlines; a step outside 0-15 is ignored.
    void setStepShape (int step, int shape);
    void setStepShapeList (std::array<int, numSteps>& shapes);
    // Flag k joins step k + 1 to step k.
    void setStepConnectStates (std::array<bool, numJoins> joins);
    // The played range does not change what the row shows: every step stays editable.
    void setStepRange (juce::Range<int>) {}
    void initialize();
    void handleDoubleClick (const juce::MouseEvent&);
    void handleMouseWheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    void setBaseBoundsList (const juce::RectangleList<int>& list) { stepBounds = list; }

    // The visible step slider at a point of this component, or none.
    [[nodiscard]] juce::Slider* getSliderAt (juce::Point<int> p);
    // Consecutive set flags from flag k on: how many following steps step k spans.
    [[nodiscard]] static int joinedLength (const std::array<bool, numJoins>& flags, int k);
    [[nodiscard]] juce::Colour restingThumbColour (int step) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }
    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::Slider, numSteps> sliders;
    juce::RectangleList<int> stepBounds;
    std::vector<int> stepIndexList;

    // Runs the playhead once, as its timer does.
    void updatePlayhead();
    [[nodiscard]] bool isPlayheadRunning() const { return isTimerRunning (playheadTimer); }

private:
    void timerCallback (int timerId) override;
    void handleDispTimer();
    void sendUpTo (juce::Slider* s, const juce::MouseEvent& e);

    juce::SharedResourcePointer<QoCLAF_MSlider> look;
    int unitIndex;
    juce::Slider* activeSlider = nullptr;
    int dragRowY = 0, minHitX = 1, maxHitX = -1;
    juce::Colour stepColour, accentColour, bgColour;
    std::array<bool, numJoins> joinFlags {};
    int lastHighlighted = -1; // as the engine reported it
    int colouredStep = -1;    // the bar now showing the playhead
    ModDataHandler& modDataHandler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
