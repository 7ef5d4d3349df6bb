#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"
#include "dsp/fx/QoEchoShell.h"
#include "dsp/fx/QoSweepLfo.h"

/** Modulated stereo delay: per channel a line read at max(6.5 + t + 6.5 m, 1) ms (t the
    smoothed delay time, m the depth-scaled LFO), limited to the maximum delay, with
    tanh-saturated feedback subtracted from the input through a high- and low-pass, an
    optional ping-pong routing (stereo blocks), reverse playback of the input, ducking of
    the wet signal by the dry input, and a dry/wet mix. At 48 kHz the default 320 ms reads
    15672 samples back with the LFO at 0. */
class QoModDelay : public juce::dsp::ProcessorBase
{
public:
    static constexpr float modDepthMs = 6.5f;

    QoModDelay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** The longest delay in samples; allocates, so call it off the audio thread. */
    void setMaxDelayTimeSamp (int samples);
    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, 1, index); }
    /** Taken at the next update, then glided over 0.9 s. */
    void setDelayTime (float leftMs, float rightMs, bool newPingPong) noexcept;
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

private:
    void processStraight (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, size_t channels, int n) noexcept;
    void processPingPong (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sweep, int n) noexcept;

    float maxDelaySamples = 44100.0f;
    QoSweepLfo lfo;
    QoFracDelay delayLine;
    std::array<qofx::Smoother, 2> delaySmoothers;
    qofx::Smoother stereoSmoother;
    std::array<qofx::Smoother, 2> feedbackSmoothers;
    std::array<float, 2> feedbackSamples {};
    QoBandLimit band;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    bool prepared = false;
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
