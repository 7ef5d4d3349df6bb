#pragma once

/** What the LFO wave display draws: the unit's four output switches, its start phase,
    offset and level (0 .. 1 each) and its waveform index (0 .. 7). */
struct LfoDrawParams
{
    bool bipolar = false;
    bool invert = false;
    bool exp = false;
    bool sat = false;
    float phase = 0.0f;
    float offset = 0.5f;
    float level = 1.0f;
    int waveform = 0;
};

/** The owner of an LFO wave display: it reads the parameters from its own controls, so
    the drawn wave follows an edit before the data handler has seen it. */
class LfoDrawParamsSource
{
public:
    virtual ~LfoDrawParamsSource() = default;
    [[nodiscard]] virtual LfoDrawParams getPramStatesForDrawPath() const = 0;
};
