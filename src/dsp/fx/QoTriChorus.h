#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoBandLimit.h"
#include "dsp/fx/QoFracDelay.h"

/** Three-voice chorus: three triangle LFOs a third of a cycle apart sweep a centre voice
    (on (L + R) 0.7), a left and a right voice, each over its own depth; the voices sit at
    the centre delay +0, -23 and +37 samples, the centre voice is added to both sides and
    the sum scaled by 0.71. No feedback; the wet proportion is half the mix. A mono block
    runs the centre voice on its one channel. */
class QoTriChorus : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numVoices = 3;
    static constexpr float maxCentreMs = 100.0f;
    static constexpr float modSwingMs = 3.5f;
    static constexpr std::array<float, numVoices> voiceOffsets { 0.0f, -23.0f, 37.0f };

    QoTriChorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setCentreDelay (float ms) noexcept { centreDelayMs = juce::jlimit (1.0f, maxCentreMs, ms); }
    void setHpFreq (float x);
    void setLpFreq (float x);
    void setRate (float hz) { rate = hz; update(); }
    /** Left, right and centre voice depths. */
    void setDepth (float left, float right, float centre)
    {
        depths = { centre, left, right };
        update();
    }
    void setMix (float x) { mix = juce::jlimit (0.0f, 1.0f, x); update(); }
    void update();

private:
    std::array<qofx::WaveTable, numVoices> waveTables;
    QoFracDelay delayLine;
    std::array<qofx::Smoother, numVoices> centreSmoothers;
    std::array<qofx::Smoother, numVoices> depthSmoothers;
    juce::dsp::DryWetMixer<float> dryWet;
    juce::AudioBuffer<float> lfoBuffer;
    QoBandLimit band;
    QoSimdPhasor phasor;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    float samplesPerMs = 44.1f;
    float rate = 1.0f;
    float mix = 0.5f;
    float centreDelayMs = 6.5f;
    std::array<float, numVoices> depths {};
};
