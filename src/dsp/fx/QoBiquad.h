#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Seven-mode filter: a trapezoidal state-variable filter whose input, band-pass and
    low-pass are mixed by m0, m1, m2. g = tan(pi fc / fs), k = 1 / Q; the shelves use
    g / sqrt(A) and the bell k = 1 / (Q A), so a shelf or bell moves the level by A^2
    (a low shelf at A = 2 gives 4 at DC). Coefficients are recomputed at most once per
    block, after a change. The cut-off is held at 0.49 of the rate, Q at 0.1 or more and
    A at 1e-3 or more. */
class QoBiquad : public juce::dsp::ProcessorBase
{
public:
    enum Type : int
    {
        lowPass = 0,
        bandPass,
        highPass,
        notch,
        lowShelf,
        bell,
        highShelf
    };

    QoBiquad() { updateCoefs(); }

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setType (int newType) noexcept { set (type, newType); }
    void setCutoffHz (float hz) noexcept { set (cutoffHz, hz); }
    void setQ (float newQ) noexcept { set (q, newQ); }
    /** Linear factor A; the level changes by A^2. */
    void setGain (float a) noexcept { set (gain, a); }
    void updateCoefs() noexcept;

    [[nodiscard]] bool needsUpdate() const noexcept { return coefsDirty; }
    [[nodiscard]] std::array<float, 3> getMix() const noexcept { return { m0, m1, m2 }; }

private:
    template <typename T>
    void set (T& field, T value) noexcept
    {
        if (field != value)
            field = value, coefsDirty = true;
    }

    bool coefsDirty = true;
    float sampleRate = 44100.0f;
    int type = lowPass;
    float cutoffHz = 20000.0f;
    float q = 0.707f;
    float gain = 1.0f;
    std::array<float, 2> ic1eq {}, ic2eq {};
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
};
