#include "panels/fx/FX_MainPanel.h"

#include "plugin/QoParamAttacher.h"

#include <cmath>

FX_MainPanel::FX_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree fxMainTree, FxDataHandler& data, QoParamAttacher& attacher)
    : paramAttacher (attacher), content (*this, parameters, fxMainTree, data, attacher), rackTree (fxMainTree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (rackTree, paramAttacher, "F_Z0_a0", true);
    sidePanel.label.setText ("FX", juce::dontSendNotification);
    sidePanel.powerButton.setTooltip ("FX rack on/off");

    addAndMakeVisible (viewport);
    viewport.setViewedComponent (&content, false);
    viewport.wheelScrollEnabled = false;

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (scrollBarLook);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    bar.setColour (juce::ScrollBar::backgroundColourId, colorTheme->rackBgColor.brighter (0.12f));
    bar.addMouseListener (this, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    juce::Timer::callAfterDelay (viewPosCheckStartMs,
                                 [weak = juce::WeakReference<FX_MainPanel> (this)]
                                 {
                                     if (weak != nullptr)
                                         weak->startTimer (viewPosTimer, viewPosCheckMs);
                                 });
}

FX_MainPanel::~FX_MainPanel()
{
    stopTimer (viewPosTimer);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
}

void FX_MainPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

void FX_MainPanel::resized()
{
    const auto area = getLocalBounds().reduced (1);
    const auto w = area.getWidth(), h = area.getHeight();
    const auto side = juce::jmin (w, (int) (0.025f * (float) w));
    sidePanel.setBounds (area.getX(), area.getY(), side, h);
    viewportArea = { area.getX() + side, area.getY(), w - side, h };

    const auto thickness = juce::jmax (2, (int) (0.045f * (float) h));
    const auto contentHeight = juce::jmax (0, h - thickness);
    const auto needed = juce::jmax (0, content.calcChildBounds (viewportArea.withHeight (contentHeight)));
    viewport.setBounds (viewportArea);
    viewport.setScrollBarThickness (thickness);
    if (viewportArea.getWidth() < needed)
        content.setBounds (viewportArea.getX(), viewportArea.getY(), needed, h - juce::jmin (h, thickness));
    else
        content.setBounds (viewportArea);
    recallViewPos();
}

double FX_MainPanel::storedViewPosFactor() const
{
    // A factor that is no finite number scrolls to the start.
    const auto factor = rackTree.getProperty (viewPosId).toString().getDoubleValue();
    return std::isfinite (factor) ? juce::jlimit (0.0, 1.0, factor) : 0.0;
}

void FX_MainPanel::updateViewPosFactor()
{
    const auto width = content.getWidth();
    if (! rackTree.isValid() || width <= 0)
        return;
    // Only a position the user scrolled to is stored: opening the editor writes nothing.
    const auto viewX = viewport.getViewPositionX();
    if (viewX == laidOutViewX)
        return;
    const auto factor = (double) viewX / (double) width;
    if (factor != storedViewPosFactor())
        rackTree.setProperty (viewPosId, factor, nullptr);
    laidOutViewX = viewX;
}

void FX_MainPanel::recallViewPos()
{
    const auto width = content.getWidth();
    if (width <= 0)
        return;
    viewport.setViewPosition ((int) ((double) width * storedViewPosFactor()), 0);
    laidOutViewX = viewport.getViewPositionX();
}

void FX_MainPanel::updateViewPosForNewUnit (FxId id)
{
    auto* panel = content.findPanel (id);
    if (panel == nullptr)
        return;
    const auto left = panel->getX(), right = panel->getRight();
    if (left <= 0 || right <= 0)
        return;
    const auto margin = 2 * content.getSlotWidth();
    const auto viewX = viewport.getViewPositionX();
    if (left < viewX)
        viewport.setViewPosition (juce::jmax (0, left - margin), 0);
    else if (right > viewX + viewport.getWidth() && content.getWidth() > 0)
    {
        const auto visible = (int) viewport.getHorizontalScrollBar().getCurrentRangeSize();
        viewport.setViewPosition (juce::jmax (0, right - visible + margin), 0);
    }
    else
        return;
    updateViewPosFactor();
}

void FX_MainPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Used here or dropped: handing it on would bring it straight back to this panel.
    viewport.useMouseWheelMoveIfNeeded (event.getEventRelativeTo (&viewport), wheel);
}

void FX_MainPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != nullptr)
        viewport.getHorizontalScrollBar().setCurrentRangeStart (newRangeStart, juce::sendNotification);
}

void FX_MainPanel::timerCallback (int)
{
    if (content.getWidth() > 0)
        updateViewPosFactor();
}
