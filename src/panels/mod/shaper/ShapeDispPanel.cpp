/*
 * Draws a shaper unit's curve in small form and keeps the curve tree, the drawn path and the
 * unit's ShaperData in step. prepareParams stores the undo objects and the curve tree. From then
 * on, loadStateFromTree reads the points, rebuilds the path and hands the points to
 * modData.shaperData for the unit. Randomise, reset and initialise each write the tree first and
 * then reload, so the path and the data always come from the tree. resized computes the drawing
 * area and stroke width that both paths depend on.
 */
#include "panels/mod/shaper/ShapeDispPanel.h"

#include "data/ModDataHandler.h"
#include "panels/mod/shaper/ShaperCurveRandomiser.h"
#include "panels/mod/shaper/ShaperCurveTracer.h"
#include "plugin/QoParamAttacher.h"

ShapeDispPanel::ShapeDispPanel (int index, ModDataHandler& data) : unitIndex (index), modData (data)
{
    addAndMakeVisible (bgPath);
    addAndMakeVisible (curvePath);
    bgPath.setFill (juce::Colour (0xff505050));
    curvePath.setFill (colorTheme->shaperColor.brighter (0.2f));
    bgPath.setInterceptsMouseClicks (false, false);
    curvePath.setInterceptsMouseClicks (false, false);
}

// Indices outside 0..3 give null, and callers then skip the data.
ShaperData* ShapeDispPanel::record() { return juce::isPositiveAndBelow (unitIndex, 4) ? &modData.shaperData[(size_t) unitIndex] : nullptr; }

void ShapeDispPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& head)
{
    undoManager = attacher.paramUndoManager;
    undoSteps = attacher.undoSteps;
    curveTree = std::make_unique<ShaperCurveTree> (head);
    editorTree = tree;
    loadStateFromTree();
}

void ShapeDispPanel::initEditorVt (juce::UndoManager* undo)
{
    if (curveTree != nullptr && editorTree.isValid())
        curveTree->write (editorTree, ShaperData::defaultPoints(), undo);
}

void ShapeDispPanel::loadStateFromTree()
{
    // Nothing is handed over before the panel has its tree.
    if (curveTree == nullptr || ! editorTree.isValid())
        return;

    // A tree with too few properties is filled with the default points before it is read.
    if (editorTree.getNumProperties() < ShaperCurveTree::minProperties)
        initEditorVt();

    points = curveTree->read (editorTree);
    updateShapePath();
    if (auto* shaper = record())
        shaper->handOverPoints (points);
}

void ShapeDispPanel::randomize() { writeAsOneStep (ShaperCurveRandomiser::make (random)); }

void ShapeDispPanel::trigRndRst (int mode)
{
    // Mode 0 draws a random curve and mode 1 resets to the defaults; any other value does nothing.
    if (mode == 0)
        randomize();
    else if (mode == 1)
        writeAsOneStep (ShaperData::defaultPoints());
}

void ShapeDispPanel::writeAsOneStep (const ShaperPointList& list)
{
    if (curveTree == nullptr || ! editorTree.isValid())
        return;
    {
        // The write is recorded as a single undo step.
        const QoUndoSteps::ScopedStep step (undoSteps);
        curveTree->write (editorTree, list, undoManager);
    }
    loadStateFromTree();
}

void ShapeDispPanel::initialize (juce::UndoManager* undo)
{
    initEditorVt (undo);
    loadStateFromTree();
}

void ShapeDispPanel::resized()
{
    const auto h = (float) getHeight();
    const float margin = 0.07f * h;
    area = { margin, margin, juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f), juce::jmax (h - 2.0f * margin, 0.0f) };
    // The division is floored at 0.00001 so a zero-width area does not divide by zero.
    samplesPerPixel = 1.0f / juce::jmax (area.getWidth() / samplesPerWidth, 0.00001f);
    // The stroke is 2% of the area height, capped at 10. An 80 px area gets 1.6; below 50 px the
    // stroke is 1.
    strokeThickness = area.getHeight() >= 50.0f ? juce::jmin (0.02f * area.getHeight(), 10.0f) : 1.0f;
    updateBgPath();
    updateShapePath();
}

void ShapeDispPanel::updateShapePath()
{
    // A display too small to draw in keeps its previous curve.
    if (area.getWidth() <= 10.0f || points.size() < 2)
        return;

    std::vector<ShaperCurveTracer::Node> nodes;
    nodes.reserve (points.size());
    for (const auto& [x, y, c] : points)
        nodes.push_back ({ x * area.getWidth(), (1.0f - y) * area.getHeight(), c });

    auto path = ShaperCurveTracer::trace (nodes, area.getWidth(), { samplesPerPixel, maxSegmentSamples, maxClosingSamples, { 0.0f, area.getHeight() } });
    // The traced path starts at zero, so it is shifted into the margin.
    path.applyTransform (juce::AffineTransform::translation (area.getX(), area.getY()));

    juce::Path outline;
    // The DrawablePath fills its path, so the curve is turned into a stroked outline first.
    juce::PathStrokeType (strokeThickness).createStrokedPath (outline, path, {}, 1.0f);
    curvePath.setPath (outline.createPathWithRoundedCorners (2.0f));
}

void ShapeDispPanel::updateBgPath()
{
    juce::Path path;
    const auto* shaper = record();
    // The middle line is drawn only for a bipolar unit.
    if (shaper != nullptr && shaper->bipolar)
    {
        const float y = area.getCentreY() - 0.25f;
        path.addLineSegment ({ area.getX(), y, area.getRight(), y }, 0.5f);
    }
    path.addRectangle (area);

    juce::Path outline;
    juce::PathStrokeType (0.5f).createStrokedPath (outline, path, {}, 1.0f);
    bgPath.setPath (outline);
}

void ShapeDispPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

// A disabled display hides its curve but keeps the frame.
void ShapeDispPanel::enablementChanged() { curvePath.setVisible (isEnabled()); }
