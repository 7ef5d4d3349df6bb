#pragma once

#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "widgets/rack/MyViewport.h"
#include "widgets/rack/QoRackPanelBase.h"

/** What both rack panels are besides their content: a side strip on the left and a
    viewport that scrolls the rack's row horizontally, whose position is kept in the rack
    tree's "viewposfactorx" (a fraction of the row's width, without undo) so a rebuilt or
    reopened rack shows the same part of the row. Over the unit panels the wheel does not
    scroll; over the strip and the scroll bar it does. */
class QoScrollingRackPanel : public QoRackPanelBase, private juce::MultiTimer, private juce::ScrollBar::Listener
{
public:
    static constexpr int viewPosCheckStartMs = 2000;
    static constexpr int viewPosCheckMs = 1000;

    ~QoScrollingRackPanel() override;

    void paint (juce::Graphics&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    // Stores a position the user scrolled to; opening or laying out writes nothing.
    void updateViewPosFactor() override;
    void recallViewPos();

    [[nodiscard]] MyViewport& getViewport() { return viewport; }
    // The viewport's bounds in the last layout.
    [[nodiscard]] juce::Rectangle<int> getViewportArea() const { return viewportArea; }

protected:
    // The rack tree keeps the view position; the row is shown once the derived panel
    // built it (showRow).
    explicit QoScrollingRackPanel (juce::ValueTree rackTree);
    void showRow (juce::Component& row);
    // The derived panel's destructor lets go of the row before destroying it.
    void releaseRow();

    // Inside a 1-pixel border: the strip takes sideFraction of the width on the left, the
    // viewport the rest; rowWidthFor lays the row out for an area and returns the width
    // it needs. A row narrower than the viewport fills it; a wider one scrolls above the
    // scroll bar. Ends by restoring the stored view position.
    void layOut (float sideFraction, juce::Component& sideStrip, const std::function<int (juce::Rectangle<int>)>& rowWidthFor);

    // Scrolls a unit at left .. right of the row into view, margin inside the viewport's
    // edge; a unit already in view, or at 0 or left of it, moves nothing.
    void scrollIntoView (int left, int right, int margin);

    juce::ValueTree rackTree;

private:
    static constexpr int viewPosTimer = 0;

    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    [[nodiscard]] double storedViewPosFactor() const;

    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollLook;
    MyViewport viewport;
    juce::Component* row = nullptr;
    juce::Rectangle<int> viewportArea;
    const juce::Identifier viewPosId { "viewposfactorx" };
    // The view position the last layout set; a different one later means the user scrolled.
    int laidOutViewX = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QoScrollingRackPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoScrollingRackPanel)
};
