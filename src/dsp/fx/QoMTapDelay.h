#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoEchoShell.h"
#include "dsp/fx/QoSweepLfo.h"

/** Multi-tap delay: per channel four lines read at d, (1 + s) d, (1 + 2s) d and (1 + 3s) d
    (d the modulated delay of the modulated delay unit, s the smoothed spread), summed,
    filtered and fed back into the longest tap only. Reverse playback, ducking by the dry
    input and the dry/wet mix work as in the modulated delay. Each line holds 5.6 s. */
class QoMTapDelay : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numTaps = 4;
    static constexpr float modDepthMs = 6.5f;
    static constexpr double lineSeconds = 5.6;

    QoMTapDelay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    /** Times taken at the next update; the spread glides over 0.2 s at once. */
    void setDelayTime (float leftMs, float rightMs, float spread, bool pingPong) noexcept;
    void setStereo (float amount) noexcept { stereoSmoother.setTargetValue (amount); }
    void setHpFreq (float hz) { band.setHighPassHz (hz); }
    void setLpFreq (float hz) { band.setLowPassHz (hz); }
    void setRate (float hz) { rate = hz; update(); }
    void setDepth (float x) { depth = 0.98f * x + 0.01f; update(); }
    void setFeedback (float x) { feedback = 1.2f * juce::jlimit (0.0f, 1.0f, x); update(); }
    void setMix (float x) { mix = qofx::proportion (x); update(); }
    void setInvertFeedback (bool invert) { invertFeedback = invert; update(); }
    void setDuckOn (bool on) noexcept { shell.setDuckOn (on); }
    void setReverseOn (bool on) noexcept { shell.setReverseOn (on); }
    void setInputGain (float gain) noexcept { shell.setInputGain (gain); }
    QoDucker_Engine& getDucker() noexcept { return shell.getDucker(); }
    void update();

private:
    QoSweepLfo lfo;
    std::array<QoFracDelay, numTaps> tapLines;
    std::array<qofx::Smoother, 2> delaySmoothers;
    std::array<qofx::Smoother, 2> spreadSmoothers;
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
