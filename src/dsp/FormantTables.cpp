/*
 * Copies the three formant frequencies of one speaker group, at columns 3 x group onward, and the
 * shared levels in columns 9 to 11. For example, group 1 reads columns 3 to 5.
 */
#include "dsp/FormantTables.h"
#include <algorithm>

void FormantTables::getFreqAndAmp (int vowel, int group, std::array<float, 3>& freqs, std::array<float, 3>& amps) const noexcept
{
    const auto& row = rows[vowel >= 1 && vowel <= 4 ? (size_t) vowel : 0];
    const auto firstFreq = 3 * (size_t) std::clamp (group, 0, 2);

    for (size_t i = 0; i < 3; ++i)
    {
        freqs[i] = row[firstFreq + i];
        amps[i] = row[9 + i];
    }
}
