#pragma once

#include <JuceHeader.h>

#include <memory>
#include <vector>

/** The host notice: the plug-in's timer toggles the "dummy" parameter about two seconds
    after any state change (a load included), so that a host notices the change. It carries
    no state, and whether the timer has ticked by the time a test looks depends on how fast
    the machine runs: comparisons of saved states and parameter values leave it out. */
namespace HostNotice
{
inline constexpr int parameterIndex = 24;
inline constexpr const char* parameterId = "dummy";

// The state document without the notice's value.
inline std::unique_ptr<juce::XmlElement> withoutNotice (const juce::XmlElement& document)
{
    auto copy = std::make_unique<juce::XmlElement> (document);
    copy->removeAttribute (parameterId);
    return copy;
}

// The plug-in's parameter values, in their order, without the notice's.
inline std::vector<float> withoutNotice (std::vector<float> values)
{
    values.erase (values.begin() + parameterIndex);
    return values;
}
} // namespace HostNotice
