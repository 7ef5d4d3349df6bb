/*
 * A 5 ms timer, started on construction and stopped on destruction, calls publishDisplay on every
 * engine that isn't null.
 */
#include "engine/Filter_DisplayPublisher.h"

Filter_DisplayPublisher::Filter_DisplayPublisher (const Engines& enginesToPoll)
    : engines (enginesToPoll)
{
    startTimer (5);
}

Filter_DisplayPublisher::~Filter_DisplayPublisher()
{
    stopTimer();
}

void Filter_DisplayPublisher::timerCallback()
{
    for (const auto& engine : engines)
        if (engine != nullptr)
            engine->publishDisplay();
}
