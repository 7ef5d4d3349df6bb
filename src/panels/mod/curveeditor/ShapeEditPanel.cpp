/*
 * Keeps the curve editor's point and handle components in step with a shaper curve stored in a
 * ValueTree, and with the engine's copy of that curve. Loading reads the list from the bound tree
 * through the ShaperCurveTree and builds one point component and one handle component per entry.
 * resized then places them and redraws the grid and the curve. Mouse edits move the components
 * directly, and each redraw restarts the write timer. When that timer fires, the list is rebuilt
 * from the components, written to the tree outside the undo history and handed to the unit's
 * shaper data. Changes that other writers make to the tree restart the reload timer instead; the
 * writingTree flag keeps the panel's own writes from doing so.
 */
#include "panels/mod/curveeditor/ShapeEditPanel.h"

#include "data/ModDataHandler.h"
#include "panels/mod/shaper/ShaperCurveRandomiser.h"
#include "panels/mod/shaper/ShaperCurveTracer.h"

ShapeEditPanel::ShapeEditPanel (ModDataHandler& data, Shaper_AdvancedPanel& ownerWindow) : modData (data), owner (ownerWindow)
{
    curvePath.setFill (colorTheme->shaperColor.brighter (0.1f));
    majorGridPath.setFill (juce::Colour (0xff909090));
    minorGridPath.setFill (juce::Colour (0xff555555));
    fineGridPath.setFill (juce::Colour (0xff333333));
    for (auto* drawable : { &fineGridPath, &minorGridPath, &majorGridPath, &curvePath })
    {
        drawable->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*drawable);
    }
    // Arms an early write, which does nothing until prepareParams has loaded at least two points.
    startTimer (writeTimer, firstWriteDelayMs);
}

ShapeEditPanel::~ShapeEditPanel()
{
    // Both timers stop and the panel leaves the tree's listeners, so no callback reaches a panel
    // that is being destroyed.
    stopTimer (writeTimer);
    stopTimer (reloadTimer);
    editorTree.removeListener (this);
}

void ShapeEditPanel::prepareParams (juce::ValueTree unitTree, int index, const juce::String& head)
{
    // Clamped to 0..3 because updateEditorTree uses it to pick the entry in modData.shaperData.
    unitIndex = juce::jlimit (0, 3, index);
    curveTree = std::make_unique<ShaperCurveTree> (head);
    // The listener leaves the previously bound tree first, so a second call does not leave the
    // panel listening to another unit.
    editorTree.removeListener (this);
    editorTree = ShaperCurveTree::findOrAppend (unitTree);
    editorTree.addListener (this);
    loadStateFromVt();
}

void ShapeEditPanel::writeTree (const ShaperPointList& list, juce::UndoManager* undo)
{
    if (curveTree == nullptr || ! editorTree.isValid())
        return;
    // writingTree stays true only for this write, so valueTreePropertyChanged ignores the
    // callbacks this write causes; it is restored on return.
    const juce::ScopedValueSetter<bool> ownWrite (writingTree, true);
    curveTree->write (editorTree, list, undo);
}

void ShapeEditPanel::initEditorVt() { writeTree (ShaperData::defaultPoints(), nullptr); }

void ShapeEditPanel::clearPoints()
{
    // Cleared first, because it may point into one of the components that the clears below
    // destroy.
    draggedPoint = nullptr;
    points.clear();
    handles.clear();
}

void ShapeEditPanel::addPointComponent (std::unique_ptr<ShaperPathPoint> component)
{
    // The pointer hides over points and handles; the component itself is the cursor.
    component->setMouseCursor (juce::MouseCursor::NoCursor);
    addAndMakeVisible (*component);
    (component->isCurveHandle ? handles : points).push_back (std::move (component));
}

void ShapeEditPanel::loadStateFromVt()
{
    if (curveTree == nullptr || ! editorTree.isValid())
        return;
    // This default write is the panel's own, so it schedules no reload.
    if (editorTree.getNumProperties() < ShaperCurveTree::minProperties)
        initEditorVt();

    clearPoints();
    const auto list = curveTree->read (editorTree);
    // All points are created first and all handles second, each with index k, and
    // addPointComponent sorts them into the two vectors so points[k] and handles[k] pair up;
    // handles are added later, so they sit above the points.
    for (size_t k = 0; k < list.size(); ++k)
    {
        const auto& [x, y, c] = list[k];
        addPointComponent (std::make_unique<ShaperPathPoint> (*this, (int) k, juce::Point<float> (x, y), false, 0.0f));
    }
    for (size_t k = 0; k < list.size(); ++k)
    {
        const auto& [x, y, c] = list[k];
        addPointComponent (std::make_unique<ShaperPathPoint> (*this, (int) k, juce::Point<float> (x, y), true, c));
    }
    // Places the new components, and through updateDrawable also restarts the write timer, so a
    // load is written back and handed to the engine 100 ms later.
    resized();
}

void ShapeEditPanel::loadStateFromVt (const juce::ValueTree& preset)
{
    // A valid preset is converted from its short form and replaces the curve as one undo step; an
    // invalid one only rebuilds from the bound tree.
    if (preset.isValid())
        writeAsOneStep (ShaperCurveTree::readShortForm (preset));
    else
        loadStateFromVt();
}

void ShapeEditPanel::writeAsOneStep (const ShaperPointList& list)
{
    {
        // The inner block closes the undo step before the rebuild. writeTree sets writingTree, so
        // no reload is scheduled, and the explicit loadStateFromVt after the block rebuilds at
        // once.
        const QoUndoSteps::ScopedStep step (undoSteps);
        clearPoints();
        writeTree (list, undoManager);
    }
    loadStateFromVt();
}

juce::XmlElement ShapeEditPanel::getXmlStateForSaveingPreset (const juce::String& presetName) const
{
    auto xml = ShaperCurveTree::toShortForm (currentPoints()).createXml();
    xml->setAttribute ("presetname", presetName);
    return *xml;
}

void ShapeEditPanel::initialize() { writeAsOneStep (ShaperData::defaultPoints()); }

void ShapeEditPanel::randomize() { writeAsOneStep (ShaperCurveRandomiser::make (random)); }

void ShapeEditPanel::trigRndRstStepSeq (int mode)
{
    if (mode == 0)
        randomize();
    else if (mode == 1)
        initialize();
}

ShaperPointList ShapeEditPanel::currentPoints() const
{
    ShaperPointList list;
    // The curvature of entry k comes from handles[k], or 0 when there are fewer handles than
    // points; the list then passes through ShaperData::makeValid before it is returned.
    list.reserve (points.size());
    for (size_t k = 0; k < points.size(); ++k)
        list.emplace_back (points[k]->posFactor.x, points[k]->posFactor.y, k < handles.size() ? handles[k]->curvature : 0.0f);
    ShaperData::makeValid (list);
    return list;
}

void ShapeEditPanel::updateEditorTree()
{
    // Not before a list is loaded: an empty tree must never reach the engine.
    if (points.size() < 2 || curveTree == nullptr || ! editorTree.isValid())
        return;

    // Written with no undo manager, so drags never enter the undo history; the engine gets the
    // same list that the tree holds.
    const auto list = currentPoints();
    writeTree (list, nullptr);
    modData.shaperData[(size_t) unitIndex].handOverPoints (list);
}

void ShapeEditPanel::timerCallback (int timerId)
{
    // Each timer fires once per start. A start before it fires pushes it back: every mouseDrag
    // restarts writeTimer at 100 ms, so a drag is written 100 ms after its last move.
    stopTimer (timerId);
    if (timerId == writeTimer)
        updateEditorTree();
    else if (timerId == reloadTimer)
        loadStateFromVt();
}

void ShapeEditPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Another writer (an undo, the unit panel) changed the curve: rebuild once it is done.
    if (! writingTree && tree == editorTree)
        startTimer (reloadTimer, 1);
}

void ShapeEditPanel::renumber()
{
    // Each index must match its vector position after an insert or erase, because the components
    // pass it back to deleteCtrlPoint and updatePointDispLimit.
    for (size_t k = 0; k < points.size(); ++k)
        points[k]->index = (int) k;
    for (size_t k = 0; k < handles.size(); ++k)
        handles[k]->index = (int) k;
}

void ShapeEditPanel::addNewCtrlPoint (juce::Point<int> position)
{
    // A curve stores no more points than this: one more would show here and be lost.
    if (points.empty() || points.size() >= (size_t) ShaperData::maxPoints)
        return;

    // n is the index of the first point whose centre lies right of the click. For centres at x 10,
    // 50 and 90, a click at 60 gives n = 2, between 50 and 90; a click past 90 gives n = 3 and
    // appends.
    const auto right = std::find_if (points.begin(), points.end(), [this, position] (const auto& p) { return centreOf (*p).x > position.x; });
    const auto n = (size_t) std::distance (points.begin(), right);
    if (n == 0)
        return; // nothing goes left of the first point

    // pointSize holds the box that resized gave the last point; here it is centred on the click
    // and turned into a position factor.
    const auto box = pointSize.withCentre (position).toFloat();
    auto point = std::make_unique<ShaperPathPoint> (*this, (int) n, calcPosFactor (box), false, 0.0f);
    // The new handle starts flat (curvature 0); its placeholder position factor is unused, because
    // updateCurvePoints sets its bounds in resized.
    auto handle = std::make_unique<ShaperPathPoint> (*this, (int) n, juce::Point<float> (0.5f, 0.5f), true, 0.0f);
    auto* added = point.get();
    for (auto* c : { point.get(), handle.get() })
    {
        c->setMouseCursor (juce::MouseCursor::NoCursor);
        addAndMakeVisible (*c);
    }
    points.insert (points.begin() + (std::ptrdiff_t) n, std::move (point));
    handles.insert (handles.begin() + (std::ptrdiff_t) n, std::move (handle));
    renumber();
    resized();

    // The new point becomes the dragged one and is bounded between its neighbours, so
    // addNewPointAndDrag can move it with the same press.
    draggedPoint = added;
    updatePointDispLimit ((int) n, false);
}

void ShapeEditPanel::deleteCtrlPoint (int index)
{
    // Refuses the first point, any index out of range, and any deletion that would leave fewer
    // than two points.
    if (index <= 0 || points.size() < 3 || index >= (int) points.size() || index >= (int) handles.size())
        return;

    const auto i = (size_t) index;
    // Drops the drag pointer when it refers to a component about to be destroyed.
    if (draggedPoint == points[i].get() || draggedPoint == handles[i].get())
        draggedPoint = nullptr;
    points.erase (points.begin() + (std::ptrdiff_t) i);
    handles.erase (handles.begin() + (std::ptrdiff_t) i);
    renumber();
    resized();
}

juce::Point<float> ShapeEditPanel::calcPosFactor (juce::Rectangle<float> bounds) const
{
    // Centre minus margin over the area size, clamped to 0..1, with the size held at 10 or more to
    // keep the division finite; y is flipped so 1 is the top. Margin 10, areaW 380 and centre x
    // 200 give (200 - 10) / 380 = 0.5.
    const float fx = juce::jlimit (0.0f, 1.0f, (bounds.getCentreX() - margin) / juce::jmax (areaW, 10.0f));
    const float fy = juce::jlimit (0.0f, 1.0f, (bounds.getCentreY() - margin) / juce::jmax (areaH, 10.0f));
    return { fx, 1.0f - fy };
}

void ShapeEditPanel::resized()
{
    // Margin is 3.1% of the height and at least 2 px; a height of 200 gives 6.
    const int m = juce::jmax ((int) (0.031f * (float) getHeight()), 2);
    margin = (float) m;
    areaX = areaY = margin;
    areaW = juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f);
    areaH = juce::jmax ((float) getHeight() - 2.0f * margin, 0.0f);
    strokeThickness = juce::jmax (1.0f, margin * 0.333333f);
    // Equals 1024 / areaW, so areaW 512 gives 2; the floor on the divisor keeps a zero width from
    // dividing by zero.
    samplesPerPixel = 1.0f / juce::jmax (areaW * 0.00097656f, 0.00001f);

    for (auto& point : points)
    {
        // Each point gets a square 2m wide, centred on its position factor mapped into the area.
        // pointSize is left holding the last one, and handles and new points reuse its size.
        pointSize = { (int) (areaW * point->posFactor.x) + (int) areaX - m, (int) ((1.0f - point->posFactor.y) * areaH) + (int) areaY - m, 2 * m, 2 * m };
        point->setBounds (pointSize);
    }
    if (points.empty())
        pointSize = { 0, 0, 2 * m, 2 * m };

    // Every drag limit is reset to the whole area here; updatePointDispLimit narrows it when a
    // component is pressed.
    const juce::Rectangle<int> wholeArea ((int) areaX, (int) areaY, (int) areaW, (int) areaH);
    for (auto* list : { &points, &handles })
        for (auto& c : *list)
            c->constrainer.limits = wholeArea;

    if (areaW > 10.0f && areaH > 10.0f)
    {
        drawOutlinePath();
        updateCurvePoints();
        updateDrawable();
    }
}

void ShapeEditPanel::updateCurvePoints()
{
    if (areaW <= 10.0f || points.empty())
        return;

    // Handle k sits at the midpoint x of the segment from point k to point k + 1; the last segment
    // runs to the right edge at the first point's height. u maps curvature -1..1 to 0..1. With
    // areaH 200, start.y 0.2 and end.y 0.7: dy = 100 and top = 60; curvature 0 gives off = 50 and
    // topEdge = 110.
    for (size_t k = 0; k < handles.size() && k < points.size(); ++k)
    {
        const auto start = points[k]->posFactor;
        const auto end = k + 1 < points.size() ? points[k + 1]->posFactor : juce::Point<float> (1.0f, points[0]->posFactor.y);
        const float u = (handles[k]->curvature + 1.0f) * 0.5f;
        const float dy = std::abs (start.y - end.y) * areaH;
        const float top = (1.0f - juce::jmax (start.y, end.y)) * areaH;
        const int off = (int) ((1.0f - u) * dy);
        const int topEdge = end.y > start.y ? (int) ((float) juce::jmax ((int) dy - off, 0) + top) : (int) ((float) off + top);
        const int leftEdge = (int) ((start.x + std::abs (start.x - end.x) * 0.5f) * areaW);
        handles[k]->setBounds (leftEdge, topEdge, pointSize.getWidth(), pointSize.getHeight());
    }
}

void ShapeEditPanel::updatePointDispLimit (int index, bool isCurveHandle)
{
    // An index outside the points is ignored.
    if (! juce::isPositiveAndBelow (index, (int) points.size()))
        return;

    const auto k = (size_t) index;
    const int top = juce::roundToInt (areaY), height = juce::roundToInt (areaH);
    const auto next = [this, k]() -> const ShaperPathPoint* { return k + 1 < points.size() ? points[k + 1].get() : nullptr; };

    if (isCurveHandle)
    {
        if (k >= handles.size())
            return;
        const auto from = centreOf (*points[k]);
        const auto* to = next();
        const int toX = to != nullptr ? centreOf (*to).x : rightEdge();
        const int toY = centreOf (to != nullptr ? *to : *points[0]).y;
        // A handle may move only within the box spanned by its segment's two ends, and vertically
        // only between their heights.
        handles[k]->constrainer.limits = { from.x, juce::jmin (from.y, toY), toX - from.x, std::abs (from.y - toY) };
        return;
    }

    if (k == 0)
    {
        // The first point keeps the whole area as its limit.
        points[k]->constrainer.limits = { juce::roundToInt (areaX), top, juce::roundToInt (areaW), height };
        return;
    }
    const int previousX = centreOf (*points[k - 1]).x;
    const int nextX = next() != nullptr ? centreOf (*next()).x : rightEdge();
    // Other points stay strictly between their neighbours' centres: neighbours at x 100 and 200
    // give x 101 and width 98, with the width kept at 1 or more.
    points[k]->constrainer.limits = { previousX + 1, top, juce::jmax (nextX - previousX - 2, 1), height };
}

void ShapeEditPanel::updateControlPosFactorAtLocation()
{
    if (draggedPoint == nullptr)
        return;

    if (! draggedPoint->isCurveHandle)
    {
        // A point takes its position factor from its new bounds.
        draggedPoint->posFactor = calcPosFactor (draggedPoint->getBounds().toFloat());
        return;
    }

    const auto k = (size_t) draggedPoint->index;
    if (k >= points.size())
        return;
    const int yh = centreOf (*draggedPoint).y;
    const int yk = centreOf (*points[k]).y;
    const int yn = centreOf (k + 1 < points.size() ? *points[k + 1] : *points[0]).y;
    const float d = (float) std::abs (yk - yn);
    // A handle level with point k gives 1, and one level with the next point gives -1; with d =
    // 100, a handle 25 px from point k gives 0.5. A flat segment gives 0.
    draggedPoint->curvature = d > 0.0f ? 1.0f - 2.0f * (float) std::abs (yh - yk) / d : 0.0f;
}

void ShapeEditPanel::drawOutlinePath()
{
    // Every line is a bar half a pixel thick centred on its position.
    const auto bars = [this] (int divisions, int skipEvery, bool horizontal)
    {
        juce::Path path;
        for (int k = 0; k <= divisions; ++k)
        {
            // Skips lines a coarser grid already draws: the minor grid drops every 4th of its 16,
            // and the fine grid every 4th of its 64. The fine grid draws vertical lines only.
            if (skipEvery > 0 && k % skipEvery == 0)
                continue;
            const float f = (float) k / (float) divisions;
            path.addRectangle (areaX + areaW * f - 0.25f, areaY, 0.5f, areaH);
            if (horizontal)
                path.addRectangle (areaX, areaY + areaH * f - 0.25f, areaW, 0.5f);
        }
        return path;
    };
    majorGridPath.setPath (bars (4, 0, true));
    minorGridPath.setPath (bars (16, 4, true));
    fineGridPath.setPath (bars (64, 4, false));
}

void ShapeEditPanel::updateDrawable()
{
    // Without two points or enough width the curve is left as it was, but the write timer is still
    // restarted.
    if (points.size() >= 2 && areaW > 20.0f)
    {
        std::vector<ShaperCurveTracer::Node> nodes;
        nodes.reserve (points.size());
        for (size_t k = 0; k < points.size(); ++k)
        {
            const auto b = points[k]->getBounds().toFloat();
            nodes.push_back ({ b.getX() + b.getWidth() * 0.5f, b.getY() + b.getHeight() * 0.5f, k < handles.size() ? handles[k]->curvature : 0.0f });
        }
        const auto path = ShaperCurveTracer::trace (nodes, areaX + areaW, { samplesPerPixel, maxSegmentSamples, maxSegmentSamples, { areaY, areaY + areaH } });

        juce::Path outline;
        // curvePath is filled (setFill in the constructor), so the traced line is turned into a
        // stroked outline first.
        juce::PathStrokeType (strokeThickness, juce::PathStrokeType::curved, juce::PathStrokeType::square).createStrokedPath (outline, path, {}, 1.0f);
        curvePath.setPath (outline);
    }
    startTimer (writeTimer, writeDelayMs);
}

void ShapeEditPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void ShapeEditPanel::mouseDown (const juce::MouseEvent& e)
{
    // A point's own mouseDown sets draggedPoint before forwarding, so a press on a point drags it;
    // a right press on the empty surface adds a point in right-click mode.
    if (draggedPoint != nullptr)
        dragger.startDraggingComponent (draggedPoint, e);
    else if (e.mods.isRightButtonDown() && addMode == 1)
        addNewPointAndDrag (e);
}

void ShapeEditPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedPoint == nullptr)
        return;

    dragger.dragComponent (draggedPoint, e, &draggedPoint->constrainer);
    updateControlPosFactorAtLocation();
    // Moving a point moves the handles of the segments it bounds; moving a handle changes only its
    // curvature.
    if (! draggedPoint->isCurveHandle)
        updateCurvePoints();
    updateDrawable();
}

void ShapeEditPanel::mouseUp (const juce::MouseEvent&)
{
    // The final position is stored before the drag ends.
    updateControlPosFactorAtLocation();
    draggedPoint = nullptr;
}

void ShapeEditPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (addMode == 0)
        addNewPointAndDrag (e);
}

void ShapeEditPanel::addNewPointAndDrag (const juce::MouseEvent& e)
{
    addNewCtrlPoint (e.getPosition());
    // The same press moves the new point, as if it had been pressed.
    if (draggedPoint != nullptr)
        dragger.startDraggingComponent (draggedPoint, e);
}
