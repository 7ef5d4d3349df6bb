/*
 * Declares the vibrato unit with its fixed limits, the setters that clamp or remap a value and
 * then call update, and the LFO, delay line, band filter and two per-channel smoothers it owns.
 */
#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoSweepLfo.h"

/** Pitch vibrato: the chorus's swept delay alone, fully wet, no feedback. The delay is
    max(centre + 7 ms * depth * wave, 1) ms with the raised-sine wave. */
class QoVibrato : public juce::dsp::ProcessorBase
{
public:
    static constexpr float maxCentreMs = 100.0f;
    static constexpr float modSwingMs = 7.0f;

    QoVibrato();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setCentreDelay (float ms) noexcept { centreDelayMs = juce::jlimit (1.0f, maxCentreMs, ms); }
    /* An amount of 1 gives the LFO a stereo offset of 0.5. */
    void setStereo (float amount) noexcept { lfo.setStereoOffset (0.5f * amount); }
    void setHpFreq (float x);
    void setLpFreq (float x);
    void setRate (float hz) { rate = hz; update(); }
    /* Maps 0..1 onto 0.01..0.99, so 0 gives 0.01 and 1 gives 0.99. */
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    void update();

private:
    QoSweepLfo lfo;
    QoFracDelay delayLine;
    std::array<qofx::Smoother, 2> centreSmoothers;
    QoBandLimit band;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float rate = 1.0f;
    float depth = 0.25f;
    float centreDelayMs = 0.0f;
};
