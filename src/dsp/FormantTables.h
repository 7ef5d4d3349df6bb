#pragma once

#include <array>

/** Formant frequencies of five vowels for three speaker groups (0 men, 1 women,
    2 children) and the linear levels of the three formants, which all groups share. */
class FormantTables
{
public:
    /** A vowel other than 1 to 4 reads vowel 0; a group outside 0 to 2 is clamped. */
    void getFreqAndAmp (int vowel, int group, std::array<float, 3>& freqs, std::array<float, 3>& amps) const noexcept;

private:
    // Per vowel: F1..F3 of men, of women, of children (Hz), then A1..A3 (10^(dB / 20)).
    static constexpr std::array<std::array<float, 12>, 5> rows { {
        { 730.0f, 1090.0f, 2440.0f, 850.0f, 1220.0f, 2810.0f, 1030.0f, 1370.0f, 3170.0f, 0.891251f, 0.562341f, 0.039811f },   // -1, -5, -28 dB
        { 530.0f, 1840.0f, 2480.0f, 610.0f, 2330.0f, 2990.0f, 690.0f, 2610.0f, 3570.0f, 0.841395f, 0.149624f, 0.066834f },   // -1.5, -16.5, -23.5 dB
        { 390.0f, 1990.0f, 2550.0f, 430.0f, 2480.0f, 3070.0f, 530.0f, 2730.0f, 3600.0f, 0.841395f, 0.084140f, 0.053088f },   // -1.5, -21.5, -25.5 dB
        { 570.0f, 840.0f, 2410.0f, 590.0f, 920.0f, 2710.0f, 680.0f, 1060.0f, 3180.0f, 1.0f, 0.446684f, 0.019953f },          // 0, -7, -34 dB
        { 440.0f, 1020.0f, 2240.0f, 470.0f, 1160.0f, 2680.0f, 560.0f, 1410.0f, 3310.0f, 0.891251f, 0.251189f, 0.019953f },   // -1, -12, -34 dB
    } };
};
