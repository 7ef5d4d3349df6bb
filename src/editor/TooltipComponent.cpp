/*
 * Keeps a label's text equal to the tooltip under the main mouse pointer by polling on a timer.
 * updatePolling starts or stops that timer whenever visibility or the parent hierarchy changes,
 * and it clears the text when polling stops.
 */
#include "editor/TooltipComponent.h"

TooltipComponent::TooltipComponent()
    : juce::Label ("tooltip", {})
{
}

TooltipComponent::~TooltipComponent()
{
    // The timer is stopped first so no callback can reach a half-destroyed label.
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();
    return {};
}

void TooltipComponent::timerCallback()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A touch or pen source yields no component, so it shows no tip.
    auto* component = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    // setText compares first, so an unchanged tip costs no repaint.
    setText (getTipFor (component), juce::dontSendNotification);
}

void TooltipComponent::visibilityChanged()
{
    updatePolling();
}

void TooltipComponent::parentHierarchyChanged()
{
    updatePolling();
}

void TooltipComponent::updatePolling()
{
    const auto canHover = juce::Desktop::getInstance().getMainMouseSource().canHover();
    if (canHover && isShowing())
    {
        // Only a stopped timer is started, so repeated visibility or hierarchy events do not
        // restart it.
        if (! isTimerRunning())
            startTimer (pollMs);
        return;
    }
    stopTimer();
    // Clearing the text here keeps a stale tip from staying on screen while nothing polls.
    setText ({}, juce::dontSendNotification);
}
