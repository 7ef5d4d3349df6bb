#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoEchoShell.h"
#include "dsp/fx/QoSweepLfo.h"

/** What the modulated and multi-tap delays share around their lines: the LFO (sine or
    curved triangle) that moves each channel's delay to max(6.5 + t + 6.5 m, 1) ms (t the
    smoothed delay time, m the depth-scaled LFO), the loop's high- and low-pass, the
    tanh-saturated feedback gain and its states, the shell (reverse, input gain, ducking,
    mix), their setters, update and reset. A unit adds its lines and its processing. */
class QoModulatedEcho : public juce::dsp::ProcessorBase
{
public:
    static constexpr float modDepthMs = 6.5f;

    QoModulatedEcho();

    /** Prepares the unit's own parts, then the shared ones; then update and reset. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    void setStereo (float amount) noexcept { stereoSmoother.setTargetValue (amount); }
    void setHpFreq (float hz) { band.setHighPassHz (hz); }
    void setLpFreq (float hz) { band.setLowPassHz (hz); }
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    /** 1.2 x, x clamped to [0, 1]. */
    void setFeedback (float x) { feedback = 1.2f * juce::jlimit (0.0f, 1.0f, x); update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void setDuckOn (bool on) noexcept { shell.setDuckOn (on); }
    void setReverseOn (bool on) noexcept { shell.setReverseOn (on); }
    void setInputGain (float gain) noexcept { shell.setInputGain (gain); }
    QoDucker_Engine& getDucker() noexcept { return shell.getDucker(); }
    void update();

protected:
    /** Sizes the unit's lines; samplesPerMs and numChannels are set. */
    virtual void prepareLines (const juce::dsp::ProcessSpec& spec) = 0;
    /** Clears the unit's lines and whatever else of its own the reset returns. */
    virtual void resetLines() = 0;

    /** Times taken at the next update, then glided over 0.9 s. */
    void storeDelayTimes (float leftMs, float rightMs, bool newPingPong) noexcept;
    /** The next modulated delay of channel c in samples, for an LFO value m. */
    float nextDelaySamples (size_t c, float m) noexcept
    {
        return juce::jmax (modDepthMs + delaySmoothers[c].getNextValue() + m * modDepthMs, 1.0f) * samplesPerMs;
    }

    QoSweepLfo lfo;
    std::array<qofx::Smoother, 2> delaySmoothers;
    qofx::Smoother stereoSmoother;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    std::array<float, 2> feedbackSamples {};
    QoBandLimit band;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float rate = 1.0f;
    float depth = 0.25f;
    float feedback = 0.0f;
    float mix = 0.5f;
    int waveIndex = 0;
    bool invertFeedback = false;
    bool pingPong = false;
    float delayTimeL = 320.0f;
    float delayTimeR = 320.0f;
    QoEchoShell shell;
};
