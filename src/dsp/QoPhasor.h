#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace qo::qodsp
{
/** Scalar, tempo-synchronisable phase ramp 0..1 for float or double.

    Writes the phase (plus an offset) into channel 0 and, for a stereo pair, a ramp
    shifted by `width` into channel 1. A frequency change glides linearly over 10 ms.
    Three ways to follow the host position: jump (syncToHost), pull 3 % per call
    (syncToHost2), or snap only when already within 0.001 (syncToHost3).
*/
template <typename T>
class QoPhasor
{
public:
    void setBpm (T newBpm) noexcept;
    [[nodiscard]] T getBpm() const noexcept { return bpm; }
    void updateSamplesPerBeat() noexcept { samplesPerBeat = T (60) * sampleRate / bpm; }
    [[nodiscard]] T getSamplesPerBeat() const noexcept { return samplesPerBeat; }

    [[nodiscard]] bool isInitialized() const noexcept { return prepared; }
    void setSyncedState (T value) noexcept { synced = value > T (0.5); }
    [[nodiscard]] bool getSyncedState() const noexcept { return synced; }

    /** Hz, by magnitude; glides over 10 ms once prepared. */
    void setFrequency (T hz) noexcept;
    void setFrequencyWithoutSmooth (T hz) noexcept;
    [[nodiscard]] T getFrequency() const noexcept { return targetFrequency; }
    [[nodiscard]] T getPhaseIncFactor() const noexcept { return invSampleRate * targetFrequency; }

    /** Stored limited to [0, 0.9999]; an unchanged value does nothing. */
    void setPhaseOffset (T newOffset) noexcept;
    [[nodiscard]] T getPhaseOffset() const noexcept { return phaseOffset; }

    [[nodiscard]] T getCurPhasePos() const noexcept { return phase; }
    [[nodiscard]] T getNonOffsetCurPhasePos() const noexcept;
    void setPos (T newPhase) noexcept { phase = newPhase; }

    /** Channel 1 leads by half the given width, in cycles. */
    void setWidth (T w) noexcept { width.store (T (0.5) * w); }
    /** Channel 1 leads by the given width, in cycles. */
    void setWidth2 (T w) noexcept { width.store (w); }
    [[nodiscard]] T getWidth() const noexcept { return width.load(); }

    void syncToHost (T ppq) noexcept;
    void syncToHost2 (T ppq) noexcept;
    void syncToHost3 (T ppq) noexcept;

    /** Sizes the glide buffer to the maximum block size, limited to 16..4096. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept { phase = T (0); }

    /** Returns the phase (with offset) before advancing one sample. */
    T processSample() noexcept;

    /** Writes numSamples values per channel (at most the prepared block size);
        returns true when the ramp wrapped during the block. */
    bool process (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

private:
    [[nodiscard]] T hostPhase (T ppq) const noexcept;
    T nextFrequency() noexcept;
    void writeChannels (juce::dsp::AudioBlock<T>& block, const T* ramp, int numSamples) const noexcept;

    bool synced = false;
    bool prepared = false;
    juce::Array<T> buffer;
    T currentFrequency = T (0.1);
    T targetFrequency = T (0.1);
    int rampSamplesLeft = 0;
    T rampStep = T (0);
    int rampLength = 0;
    T sampleRate = T (48000);
    T invSampleRate = T (1) / T (48000);
    T samplesPerBeat = T (24000);
    T bpm = T (120);
    T phase = T (0);
    T phaseOffset = T (0);
    std::atomic<T> width { T (0) };
};

extern template class QoPhasor<float>;
extern template class QoPhasor<double>;
} // namespace qo::qodsp
