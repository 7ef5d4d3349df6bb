/*
 * Shows a horizontally scrolling row of units in a viewport beside a side strip. The scroll
 * position is kept as a 0 to 1 fraction of the row width in rackTree under viewPosId. showRow
 * attaches a row the panel does not own. layOut sizes the strip, viewport and row and then
 * restores the stored position. A timer, started viewPosCheckStartMs after construction and
 * repeating every viewPosCheckMs, writes scroll changes back to the tree; releaseRow stops it and
 * detaches the row.
 */
#include "widgets/rack/QoScrollingRackPanel.h"

#include <cmath>

QoScrollingRackPanel::QoScrollingRackPanel (juce::ValueTree tree) : rackTree (tree)
{
    addAndMakeVisible (viewport);
    viewport.wheelScrollEnabled = false;

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (scrollLook);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    bar.setColour (juce::ScrollBar::backgroundColourId, colorTheme->rackBgColor.brighter (0.12f));
    // The bar's mouse events also reach this panel, so wheel turns over the scrollbar go through
    // mouseWheelMove.
    bar.addMouseListener (this, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    // The weak reference skips starting the timer if the panel is destroyed before the delay ends.
    juce::Timer::callAfterDelay (viewPosCheckStartMs,
                                 [weak = juce::WeakReference<QoScrollingRackPanel> (this)]
                                 {
                                     if (weak != nullptr)
                                         weak->startTimer (viewPosTimer, viewPosCheckMs);
                                 });
}

QoScrollingRackPanel::~QoScrollingRackPanel()
{
    stopTimer (viewPosTimer);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);
    // false detaches the row without deleting it.
    viewport.setViewedComponent (nullptr, false);
}

void QoScrollingRackPanel::showRow (juce::Component& rowComponent)
{
    row = &rowComponent;
    // false means the viewport never deletes the row; the caller keeps ownership.
    viewport.setViewedComponent (row, false);
}

void QoScrollingRackPanel::releaseRow()
{
    // The timer is stopped before the row pointer is cleared, so no poll runs against a released
    // row.
    stopTimer (viewPosTimer);
    viewport.setViewedComponent (nullptr, false);
    row = nullptr;
}

void QoScrollingRackPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

void QoScrollingRackPanel::layOut (float sideFraction, juce::Component& sideStrip, const std::function<int (juce::Rectangle<int>)>& rowWidthFor)
{
    // Example: 1000 x 200 bounds give a 998 x 198 area. With sideFraction 0.1 the strip is 99
    // wide, the viewport 899 wide, and the scrollbar 8 thick, so rowWidthFor sees a height of 190.
    const auto area = getLocalBounds().reduced (1);
    const auto w = area.getWidth(), h = area.getHeight();
    const auto side = juce::jmin (w, (int) (sideFraction * (float) w));
    sideStrip.setBounds (area.getX(), area.getY(), side, h);
    viewportArea = { area.getX() + side, area.getY(), w - side, h };

    const auto thickness = juce::jmax (2, (int) (0.045f * (float) h));
    const auto needed = juce::jmax (0, rowWidthFor (viewportArea.withHeight (juce::jmax (0, h - thickness))));
    viewport.setBounds (viewportArea);
    viewport.setScrollBarThickness (thickness);
    if (row != nullptr)
    {
        // A row needing 1500 in an 899-wide viewport becomes 1500 x 190 and scrolls; a row that
        // fits fills the viewport exactly.
        if (viewportArea.getWidth() < needed)
            row->setBounds (viewportArea.getX(), viewportArea.getY(), needed, h - juce::jmin (h, thickness));
        else
            row->setBounds (viewportArea);
    }
    // Restores the position after the row is resized, so the stored fraction maps onto the new
    // width.
    recallViewPos();
}

double QoScrollingRackPanel::storedViewPosFactor() const
{
    // A factor that is no finite number scrolls to the start.
    const auto factor = rackTree.getProperty (viewPosId).toString().getDoubleValue();
    // Values outside 0 to 1 are clamped, so a stored 1.7 becomes 1.0.
    return std::isfinite (factor) ? juce::jlimit (0.0, 1.0, factor) : 0.0;
}

void QoScrollingRackPanel::updateViewPosFactor()
{
    const auto width = row != nullptr ? row->getWidth() : 0;
    if (! rackTree.isValid() || width <= 0)
        return;
    const auto viewX = viewport.getViewPositionX();
    // laidOutViewX holds the last position laid out or written, so unchanged positions on each
    // timer tick do not rewrite the tree.
    if (viewX == laidOutViewX)
        return;
    // Example: a 1500-wide row viewed from x 300 stores 0.2, written without undo.
    const auto factor = (double) viewX / (double) width;
    if (factor != storedViewPosFactor())
        rackTree.setProperty (viewPosId, factor, nullptr);
    laidOutViewX = viewX;
}

void QoScrollingRackPanel::recallViewPos()
{
    const auto width = row != nullptr ? row->getWidth() : 0;
    if (width <= 0)
        return;
    // Example: 0.2 on a 1500-wide row scrolls to x 300. The position actually reached is then
    // recorded, so the next poll sees no change.
    viewport.setViewPosition ((int) ((double) width * storedViewPosFactor()), 0);
    laidOutViewX = viewport.getViewPositionX();
}

void QoScrollingRackPanel::scrollIntoView (int left, int right, int margin)
{
    // Non-positive edges are ignored, so an item starting at x 0 never triggers a scroll.
    if (left <= 0 || right <= 0)
        return;
    const auto viewX = viewport.getViewPositionX();
    if (left < viewX)
        viewport.setViewPosition (juce::jmax (0, left - margin), 0);
    else if (right > viewX + viewport.getWidth() && row != nullptr && row->getWidth() > 0)
    {
        const auto visible = (int) viewport.getHorizontalScrollBar().getCurrentRangeSize();
        // Aligns the right edge margin pixels inside the visible range. Example: right 1200, a
        // visible width of 899 and margin 10 give x 311.
        viewport.setViewPosition (juce::jmax (0, right - visible + margin), 0);
    }
    else
        return;
    // Only reached after a scroll, so the new fraction is stored at once.
    updateViewPosFactor();
}

void QoScrollingRackPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Used here or dropped: handing it on would bring it straight back to this panel.
    viewport.useMouseWheelMoveIfNeeded (event.getEventRelativeTo (&viewport), wheel);
}

void QoScrollingRackPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != nullptr)
        viewport.getHorizontalScrollBar().setCurrentRangeStart (newRangeStart, juce::sendNotification);
}

void QoScrollingRackPanel::timerCallback (int)
{
    // The timer id is not checked, and polling waits until a row with positive width is attached.
    if (row != nullptr && row->getWidth() > 0)
        updateViewPosFactor();
}
