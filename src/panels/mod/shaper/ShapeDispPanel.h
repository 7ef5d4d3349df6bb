#pragma once

#include "data/ShaperData.h"
#include "foundation/QoGuiBase.h"
#include "panels/mod/shaper/ShaperCurveTree.h"
#include "plugin/QoUndoSteps.h"

class ModDataHandler;
class QoParamAttacher;

/** The curve of a shaper unit panel: draws the unit's point list from its "editorvt"
    tree, writes the default and random curves into that tree and hands every list it
    shows to the engine. It does not listen to the tree: the unit panel reloads it after
    anything else has written there (a preset, an undo, the curve editor). */
class ShapeDispPanel : public QoGuiBase
{
public:
    ShapeDispPanel (int unitIndex, ModDataHandler&);

    void prepareParams (juce::ValueTree editorTree, QoParamAttacher&, const juce::String& head);

    // The default triangle into the tree; with an undo manager the write can be undone.
    void initEditorVt (juce::UndoManager* undo = nullptr);
    // Reads the tree (writing the default list first when it holds too few values),
    // redraws and hands the list to the engine.
    void loadStateFromTree();
    // Dice: a random curve, as one undo step.
    void randomize();
    // 0 randomises, 1 writes the default curve, each as one undo step; other modes do nothing.
    void trigRndRst (int mode);
    void initialize (juce::UndoManager* undo = nullptr);

    void updateShapePath();
    void updateBgPath();

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

    // The list as drawn, y upwards as stored.
    [[nodiscard]] const ShaperPointList& getPoints() const { return points; }
    [[nodiscard]] juce::Rectangle<float> getDrawingArea() const { return area; }
    [[nodiscard]] const juce::DrawablePath& getCurvePath() const { return curvePath; }
    [[nodiscard]] const juce::DrawablePath& getBgPath() const { return bgPath; }

    // Samples of a bent segment across the full width, and the caps per segment.
    static constexpr float samplesPerWidth = 256.0f;
    static constexpr int maxSegmentSamples = 512, maxClosingSamples = 1024;

private:
    ShaperData* record();
    void writeAsOneStep (const ShaperPointList& list);

    const int unitIndex;
    juce::Rectangle<float> area;
    juce::DrawablePath curvePath, bgPath;
    float strokeThickness = 1.0f;
    float samplesPerPixel = 1.0f;
    ShaperPointList points;
    std::unique_ptr<ShaperCurveTree> curveTree;
    juce::ValueTree editorTree;
    juce::UndoManager* undoManager = nullptr;
    QoUndoSteps* undoSteps = nullptr;
    juce::Random random;
    ModDataHandler& modData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeDispPanel)
};
