#pragma once

#include <juce_events/juce_events.h>

#include "engine/Filter_EngineBase.h"

/** Message thread: every 5 ms, asks the main-filter engines to turn the display values
    their last blocks left behind into the response coefficients the editor reads, so
    the audio thread never touches a timer. Engines with nothing new do nothing. */
class Filter_DisplayPublisher : private juce::Timer
{
public:
    using Engines = std::array<std::unique_ptr<Filter_EngineBase>, Filter_EngineBase::numFilterTypes>;

    explicit Filter_DisplayPublisher (const Engines& engines);
    ~Filter_DisplayPublisher() override;

private:
    void timerCallback() override;

    const Engines& engines;
};
