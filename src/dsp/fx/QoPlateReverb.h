#pragma once

#include "dsp/QoDryWetMixer.h"
#include "dsp/fx/DattoroDiffuser.h"
#include "dsp/fx/DattoroTank.h"
#include <juce_dsp/juce_dsp.h>

/** The plate reverb as one unit: the diffuser, then the tank, mixed with the dry signal
    (square-root rule). A mono block is reverberated in stereo and folded back to one
    channel. No latency beyond the pre-delay, which is part of the sound. */
class QoPlateReverb : public juce::dsp::ProcessorBase
{
public:
    QoPlateReverb();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setPreDelay (float x) noexcept { diffuser.setPreDelay (x); }
    void setDecay (float x) noexcept { tank.setDecay (x); }
    void setDamp (float x) noexcept { tank.setDamp (x); }
    void setModRateDep (float rate, float depth) noexcept { tank.setModRateDep (rate, depth); }
    void setMix (float wet) noexcept { mixer.setWetMixProportion (wet); }

    [[nodiscard]] const DattoroDiffuser& getDiffuser() const noexcept { return diffuser; }
    [[nodiscard]] const DattoroTank& getTank() const noexcept { return tank; }

private:
    DattoroDiffuser diffuser;
    DattoroTank tank;
    QoDryWetMixer<float> mixer { 0 };
    juce::HeapBlock<char> dryStorage, stereoStorage;
    juce::dsp::AudioBlock<float> dryBlock, stereoBlock;
};
