#pragma once

#include "dsp/fx/BiPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/Hilbert.h"

/** Frequency shifter: the Hilbert pair's paths A and B times the sine and cosine of an
    oscillator at the shift frequency give the up-shifted (A sin - B cos) and down-shifted
    (A sin + B cos) sidebands; the mix crossfades them (0 up only, 1 down only). Coarse
    0..1 maps to about -1000..+1000 Hz (0.5 none), fine adds up to +-100 whole Hz; the right
    channel shifts by 0.7 to 1.3 times the left. */
class QoFreqShifter : public juce::dsp::ProcessorBase
{
public:
    QoFreqShifter() { dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB); }

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Back to no shift. */
    void reset() override;

    void setFreqFactor (float coarse, float fine) noexcept;
    void setStereoOffset (float offset) noexcept { stereoOffsetSmoother.setTargetValue (juce::jlimit (0.0f, 1.0f, offset)); }
    void setSbUpDownMixVal (float value) noexcept { dryWet.setWetMixProportion (qofx::proportion (value)); }

    /** The shift in Hz for coarse and fine settings. */
    [[nodiscard]] static float shiftHz (float coarse, float fine) noexcept;

private:
    float sampleRate = 44100.0f;
    qofx::Smoother coarseSmoother, fineSmoother, stereoOffsetSmoother;
    std::array<BiPhasor<float>, 2> phasors;
    Hilbert hilbert;
    juce::AudioBuffer<float> phaseBuffer, pathABuffer, pathBBuffer;
    juce::dsp::DryWetMixer<float> dryWet;
    size_t numChannels = 2;
};
