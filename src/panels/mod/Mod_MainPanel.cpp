#include "panels/mod/Mod_MainPanel.h"

#include "plugin/QoParamAttacher.h"

namespace
{
constexpr int viewPosCheckStartMs = 2000;
constexpr int viewPosCheckMs = 1000;
} // namespace

Mod_MainPanel::Mod_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree modMainTree,
                              ModDataHandler& modData, QoParamAttacher& attacher)
    : paramAttacher (attacher),
      rackContent (*this, parameters, modMainTree, modData, attacher),
      modTree (modMainTree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (modTree, paramAttacher, "M_Z0_a0", true);

    addAndMakeVisible (rackViewport);
    rackViewport.setViewedComponent (&rackContent, false);
    rackViewport.wheelScrollEnabled = false;

    auto& bar = rackViewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (scrollLook);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    bar.addMouseListener (this, false);
    bar.setColour (juce::ScrollBar::backgroundColourId, colorTheme->rackBgColor.brighter (0.12f));
    rackViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    juce::Timer::callAfterDelay (viewPosCheckStartMs,
                                 [weak = juce::WeakReference<Mod_MainPanel> (this)]
                                 {
                                     if (weak != nullptr)
                                         weak->startTimer (viewPosTimer, viewPosCheckMs);
                                 });
}

Mod_MainPanel::~Mod_MainPanel()
{
    stopTimer (viewPosTimer);
    auto& bar = rackViewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);
    rackViewport.setViewedComponent (nullptr, false);
}

void Mod_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->rackBgColor);
}

void Mod_MainPanel::resized()
{
    const auto W1 = juce::jmax (getWidth() - 2, 0), H1 = juce::jmax (getHeight() - 2, 0);
    const auto side = juce::jmin ((int) (0.03f * (float) W1), W1);
    sidePanel.setBounds (1, 1, side, H1);
    rackArea = { 1 + side, 1, W1 - side, H1 };

    const auto thickness = juce::jmax ((int) (0.045f * (float) H1), 2);
    const auto rowWidth = juce::jmax (
        rackContent.calcChildBounds (rackArea.withHeight (juce::jmax (H1 - thickness, 0))), 0);
    rackViewport.setBounds (rackArea);
    rackViewport.setScrollBarThickness (thickness);
    if (rackArea.getWidth() < rowWidth)
        rackContent.setBounds (rackArea.getX(), rackArea.getY(), rowWidth, H1 - juce::jmin (thickness, H1));
    else
        rackContent.setBounds (rackArea);
    recallViewPos();
}

double Mod_MainPanel::storedViewPosFactor() const
{
    const auto factor = modTree.getProperty (viewPosId).toString().getDoubleValue();
    return std::isfinite (factor) ? juce::jlimit (0.0, 1.0, factor) : 0.0;
}

void Mod_MainPanel::updateViewPosFactor()
{
    const auto width = rackContent.getWidth();
    if (! modTree.isValid() || width <= 0)
        return;
    // Only a position the user scrolled to is stored: opening the editor writes nothing.
    const auto viewX = rackViewport.getViewPositionX();
    if (viewX == laidOutViewX)
        return;
    const auto factor = (double) viewX / (double) width;
    if (factor != storedViewPosFactor())
        modTree.setProperty (viewPosId, factor, nullptr);
    laidOutViewX = viewX;
}

void Mod_MainPanel::recallViewPos()
{
    const auto width = rackContent.getWidth();
    if (width <= 0)
        return;
    rackViewport.setViewPosition ((int) ((double) width * storedViewPosFactor()), 0);
    laidOutViewX = rackViewport.getViewPositionX();
}

void Mod_MainPanel::updateViewPosForNewUnit (ModId unit)
{
    auto* panel = rackContent.findPanel (unit);
    if (panel == nullptr)
        return;
    const auto left = panel->getX(), right = panel->getRight();
    if (right <= 0 || left <= 0)
        return;
    const auto margin = 2 * rackContent.getAddSlotWidth();
    const auto viewX = rackViewport.getViewPositionX();
    if (left < viewX)
        rackViewport.setViewPosition (juce::jmax (left - margin, 0), 0);
    else if (viewX + rackViewport.getWidth() < right && rackContent.getWidth() > 0)
    {
        const auto visible = (int) rackViewport.getHorizontalScrollBar().getCurrentRangeSize();
        rackViewport.setViewPosition (juce::jmax (right + margin - visible, 0), 0);
    }
    else
        return;
    updateViewPosFactor();
}

void Mod_MainPanel::presetChanged()
{
    rackContent.recallModuleState();
    rackContent.checkRackPwrState();
}

void Mod_MainPanel::deleteAllUnits()
{
    rackContent.deleteAll();
}

void Mod_MainPanel::deleteAllUnitsAsOneStep()
{
    if (auto* undo = paramAttacher.paramUndoManager)
        undo->beginNewTransaction();
    deleteAllUnits();
    if (auto* undo = paramAttacher.paramUndoManager)
        undo->beginNewTransaction();
}

void Mod_MainPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Used here or dropped: handing it on would bring it straight back to this panel.
    rackViewport.useMouseWheelMoveIfNeeded (event.getEventRelativeTo (&rackViewport), wheel);
}

void Mod_MainPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != nullptr)
        rackViewport.getHorizontalScrollBar().setCurrentRangeStart (newRangeStart, juce::sendNotification);
}

void Mod_MainPanel::timerCallback (int)
{
    if (rackContent.getWidth() > 0)
        updateViewPosFactor();
}
