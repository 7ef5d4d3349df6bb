// Offline listening aid: renders every effect unit of the unit table on a test signal
// (a plucked chord, a drum-like burst and a noise swell, stereo) to one WAV file per unit.
//   qo_fx_render [output folder] [sample rate]
// Not a test: nothing checks the files; a person listens to them.
#include "support/FxUnitCatalogue.h"

#include <iostream>

namespace
{
constexpr int blockSize = 512;
constexpr double seconds = 6.0;

// Decaying sine beginning at start seconds; the envelope exp(-3u) falls to about 0.05 after one
// second.
float pluck (double t, double hz, double start)
{
    if (t < start)
        return 0.0f;
    const auto u = t - start;
    return (float) (std::exp (-3.0 * u) * std::sin (juce::MathConstants<double>::twoPi * hz * u));
}

juce::AudioBuffer<float> testSignal (double rate)
{
    const auto n = (int) (seconds * rate);
    juce::AudioBuffer<float> b (2, n);
    // Seeded with 42, so at a given rate every run and every unit gets the same input.
    juce::Random random (42);
    for (int i = 0; i < n; ++i)
    {
        const auto t = (double) i / rate;
        const auto chord = 0.2f * (pluck (t, 220.0, 0.0) + pluck (t, 277.18, 0.05) + pluck (t, 329.63, 0.1));
        // Noise between 2.5 s and 2.6 s with a linear fade from 0.5 to 0; at 2.55 s the factor is
        // 0.5.
        const auto burst = t > 2.5 && t < 2.6 ? 0.5f * (2.0f * random.nextFloat() - 1.0f) * (float) (1.0 - (t - 2.5) * 10.0) : 0.0f;
        // From 3.5 s, noise under a half-sine envelope lasting 2.5 s, peaking at 0.15 at 4.75 s
        // and closing at 6 s.
        const auto swell = t > 3.5 ? 0.15f * (float) std::sin (juce::MathConstants<double>::pi * (t - 3.5) / 2.5) * (2.0f * random.nextFloat() - 1.0f) : 0.0f;
        b.setSample (0, i, chord + burst + swell);
        // The right channel gets a quieter chord and the inverted swell, so the two channels
        // differ.
        b.setSample (1, i, 0.8f * chord + burst - swell);
    }
    return b;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate)
{
    // Deleted first because a JUCE FileOutputStream opened on an existing file writes at its end.
    file.deleteFile();
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 24, {}, 0));
    if (writer == nullptr)
        return false;
    // Once the writer is created it owns the stream, so the unique_ptr gives it up to avoid
    // deleting it twice.
    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "fx-render");
    // The rate is clamped to 16 kHz to 192 kHz; text that atof cannot read gives 0 and so 16 kHz.
    const auto rate = argc > 2 ? juce::jlimit (16000.0, 192000.0, std::atof (argv[2])) : 48000.0;
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto input = testSignal (rate);
    writeWav (folder.getChildFile ("input.wav"), input, rate);

    int failures = 0;
    for (const auto& entry : fxcatalogue::units())
    {
        auto unit = entry.make();
        fxcatalogue::prepare (entry, *unit, { rate, (juce::uint32) blockSize, 2 });
        // Each unit starts from a fresh copy of the input.
        auto output = input;
        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            // The last block is shorter: at 48 kHz the 288000 samples give 562 full blocks and one
            // of 256.
            const auto n = juce::jmin (blockSize, output.getNumSamples() - start);
            juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
            unit->process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        const auto file = folder.getChildFile (juce::String (entry.name) + ".wav");
        if (writeWav (file, output, rate))
            std::cout << file.getFullPathName() << "\n";
        else
            ++failures;
    }
    // Only unit files count as failures; a failed write of input.wav does not change the exit
    // code.
    return failures == 0 ? 0 : 1;
}
