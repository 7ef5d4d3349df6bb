#pragma once

#include "dsp/FormantTables.h"
#include "dsp/QoDryWetMixer.h"
#include "dsp/fx/FormantBp.h"
#include <juce_dsp/juce_dsp.h>

#include <array>

/** Vowel filter: three formant band-passes in parallel, tuned to the first three formants
    of one vowel (0..4) for one speaker row (0..2), or to a point on a path through three
    vowels (morph). The sum is boosted by 1.8 and mixed with the dry signal by the
    square-root (3 dB) rule. One or two channels, blocks up to the prepared size. */
class QoVowelFilter : public juce::dsp::ProcessorBase
{
public:
    QoVowelFilter();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setVowel (int vowel, int row, bool morph, std::array<int, 3> vowels, float position) noexcept;
    void updateMorphState() noexcept;
    /** 0..1: the time in which the centres cover half their way, 1.5 ms to 0.6 s (30 ms at 0.5). */
    void setSmooth (float smooth) noexcept;
    void setMix (float wet) noexcept { mixer.setWetMixProportion (wet); }

    [[nodiscard]] const FormantBp& getBand (int index) const noexcept { return bands[(size_t) index]; }

private:
    float sampleRate = 44100.0f;
    bool morphOn = false;
    float morphPos = 0.0f;
    int tableRow = 0;
    FormantTables formantTables;
    juce::HeapBlock<char> wetStorage, inputStorage, dryStorage;
    juce::dsp::AudioBlock<float> wetBlock, inputBlock, dryBlock;
    std::array<FormantBp, 3> bands;
    std::array<int, 3> morphVowels {};
    QoDryWetMixer<float> mixer { 0 };
};
