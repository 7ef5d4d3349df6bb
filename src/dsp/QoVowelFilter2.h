#pragma once

#include "dsp/FormantBp2.h"
#include "dsp/FormantTables.h"
#include <juce_dsp/juce_dsp.h>
#include <array>

/** Vowel filter: three formant band-passes in parallel, tuned to the first three formants
    of a vowel and weighted by their levels, summed and scaled by 0.4. It either selects one
    vowel or morphs across three (position 0, 0.5 and 1 give the first, second and third).
    Works on the stereo pair of its context, in blocks of at most the prepared size. */
class QoVowelFilter2 : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Called every block by the owner: vowel 0 to 4 and speaker group 0 to 2, or a morph
        across `vowels` at morphPos (0..1). */
    void setVowel (int vowel, int group, bool morph, std::array<int, 3> vowels, float morphPos) noexcept;
    /** 0..1, giving Q = 11 reso^0.9 + 1 (1 to 12) on every band. */
    void setReso (float reso) noexcept;
    /** 0..1: the time in which the centre frequencies cover half their way, 0.9 ms to 0.6 s
        (30 ms at 0.5). */
    void setSmooth (float smooth) noexcept;
    void updateMorphState() noexcept;

    [[nodiscard]] const FormantBp2& getBand (int index) const noexcept { return bands[(size_t) index]; }

private:
    void processChunk (const juce::dsp::AudioBlock<float>& block) noexcept;

    float sampleRate = 44100.0f;
    bool morphOn = false;
    float morphPos = 0.0f;
    int speakerGroup = 0;
    FormantTables table;
    std::array<float, 3> formantFreqs {};
    std::array<float, 3> formantAmps {};
    juce::HeapBlock<char> bandStorage;
    juce::HeapBlock<char> inputStorage;
    juce::dsp::AudioBlock<float> bandBlock;
    juce::dsp::AudioBlock<float> inputBlock;
    std::array<FormantBp2, 3> bands;
    std::array<int, 3> morphVowels {};
};
