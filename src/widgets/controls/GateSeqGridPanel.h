#pragma once

#include "data/ModDataHandler.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"

class QoParamAttacher;

/** The 4 x 4 on/off cells of a gate sequencer. The cells take no clicks themselves:
    a press toggles the cell under the pointer and a drag paints that new state into
    every cell it enters. While the grid is showing and enabled, a ring follows the
    cell the engine plays. */
class GateSeqGridPanel : public QoGuiBase, private juce::MultiTimer
{
public:
    static constexpr int numCells = 16;
    static constexpr int ringTimer = 0;
    static constexpr int displaySwitchTimer = 2;

    GateSeqGridPanel (int unitIndex, ModDataHandler& handler);
    ~GateSeqGridPanel() override;

    // Binds cell i to head + "l0" .. "l9", "m0" .. "m5" (default off, with undo).
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head);

    // The enabled, visible cell at a point of this component, or none.
    [[nodiscard]] juce::TextButton* getCellAt (juce::Point<int> p);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void paint (juce::Graphics&) override;
    void resized() override;

    // Moves the ring once, as its timer does.
    void updateRing();
    [[nodiscard]] bool isRingRunning() const { return isTimerRunning (ringTimer); }

    std::array<juce::TextButton, numCells> cellButtons;
    juce::DrawablePath stepRing;
    juce::Random random;
    const int activeCellCount = numCells;

private:
    void timerCallback (int timerId) override;
    void handleDispTimer();
    void setHovered (juce::TextButton* cell);

    juce::SharedResourcePointer<QoCLAF_GridButton> gridButtonLook;
    juce::TextButton* hoveredCell = nullptr;
    bool paintState = false;
    int unitIndex;
    int lastDrawnCell = -1;
    ModDataHandler& modDataHandler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqGridPanel)
};
