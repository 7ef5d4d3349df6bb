#pragma once

#include "data/ShaperData.h"
#include "foundation/QoGuiBase.h"
#include "panels/mod/curveeditor/ShaperPathPoint.h"
#include "panels/mod/shaper/ShaperCurveTree.h"
#include "plugin/QoUndoSteps.h"

#include <memory>
#include <vector>

class ModDataHandler;
class Shaper_AdvancedPanel;

/** The drawing surface of the curve editor: one draggable point per point of the
    shaper's list and one curvature handle per segment on a grid, with the curve drawn
    through them. Points are added and deleted by double-click (addMode 0) or right-click
    (addMode 1); the first point cannot be deleted nor moved sideways, and at least two
    points stay. Edits change the components first; 100 ms after the last redraw the
    list is written into the unit's "editorvt" tree and handed to the engine. A change
    that another writer makes to that tree (an undo) rebuilds the components. */
class ShapeEditPanel : public QoGuiBase, private juce::MultiTimer, private juce::ValueTree::Listener
{
public:
    ShapeEditPanel (ModDataHandler&, Shaper_AdvancedPanel& owner);
    ~ShapeEditPanel() override;

    // Binds the unit's "editorvt" child (appended when missing) and builds the points.
    void prepareParams (juce::ValueTree unitTree, int unitIndex, const juce::String& head);
    // Initialising and loading a preset write through it, so both can be undone.
    void setUndo (juce::UndoManager* undo, QoUndoSteps* steps)
    {
        undoManager = undo;
        undoSteps = steps;
    }

    // Rebuilds the points and handles from the tree (the default list when it holds
    // too few values).
    void loadStateFromVt();
    // Replaces the curve by a preset's short-form "editorvt" element.
    void loadStateFromVt (const juce::ValueTree& preset);
    // Replaces the whole curve as one undo step (presets, Dice, initialise).
    void writeAsOneStep (const ShaperPointList& list);
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) const;

    // The default curve into a tree that holds too few values; outside the undo history.
    void initEditorVt();
    void initialize();
    void randomize();
    // 0 randomises, 1 initialises; other modes do nothing.
    void trigRndRstStepSeq (int mode);

    void addNewCtrlPoint (juce::Point<int> position);
    void deleteCtrlPoint (int index);

    [[nodiscard]] juce::Point<float> calcPosFactor (juce::Rectangle<float> bounds) const;
    void updatePointDispLimit (int index, bool isCurveHandle);
    void updateControlPosFactorAtLocation();
    void updateCurvePoints();
    void drawOutlinePath();
    void updateDrawable();
    void updateEditorTree();

    // The list the components show, as it will be stored.
    [[nodiscard]] ShaperPointList currentPoints() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    int addMode = 0;
    ShaperPathPoint* draggedPoint = nullptr;

    [[nodiscard]] int getNumPoints() const { return (int) points.size(); }
    [[nodiscard]] ShaperPathPoint& getPoint (int i) const { return *points[(size_t) i]; }
    [[nodiscard]] ShaperPathPoint& getHandle (int i) const { return *handles[(size_t) i]; }
    [[nodiscard]] juce::Rectangle<float> getDrawingArea() const { return { areaX, areaY, areaW, areaH }; }
    [[nodiscard]] const juce::DrawablePath& getCurvePath() const { return curvePath; }
    [[nodiscard]] const juce::ValueTree& getEditorTree() const { return editorTree; }
    // True while a reload from the tree or a write to the tree and engine is still due.
    [[nodiscard]] bool hasPendingUpdate() const { return isTimerRunning (reloadTimer) || isTimerRunning (writeTimer); }

    static constexpr int writeDelayMs = 100, firstWriteDelayMs = 40;
    static constexpr int maxSegmentSamples = 1024;

private:
    enum TimerId
    {
        reloadTimer = 1,
        writeTimer = 2
    };

    void timerCallback (int timerId) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void clearPoints();
    void addPointComponent (std::unique_ptr<ShaperPathPoint> component);
    void renumber();
    void addNewPointAndDrag (const juce::MouseEvent& press);
    void writeTree (const ShaperPointList& list, juce::UndoManager* undo);
    [[nodiscard]] juce::Point<int> centreOf (const ShaperPathPoint& c) const { return c.getBounds().getCentre(); }
    [[nodiscard]] int rightEdge() const { return juce::roundToInt (areaX + areaW); }

    float areaX = 0.0f, areaY = 0.0f, areaW = 0.0f, areaH = 0.0f;
    juce::Rectangle<int> pointSize;
    juce::ComponentDragger dragger;
    juce::DrawablePath curvePath, majorGridPath, minorGridPath, fineGridPath;
    std::vector<std::unique_ptr<ShaperPathPoint>> points, handles;
    std::unique_ptr<ShaperCurveTree> curveTree;
    int unitIndex = 0;
    float strokeThickness = 1.0f;
    float margin = 2.0f;
    float samplesPerPixel = 1.0f;
    juce::ValueTree editorTree;
    juce::Random random;
    juce::UndoManager* undoManager = nullptr;
    QoUndoSteps* undoSteps = nullptr;
    bool writingTree = false;
    ModDataHandler& modData;
    Shaper_AdvancedPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeEditPanel)
};
