/*
 * Runs the feedback loops of several strings together in SSE registers, with two lanes per string
 * (left and right) and two strings per register. Each call gathers the strings' loop and high-pass
 * states and block coefficients into LaneStates, then works in runs that never wrap a ring. In
 * each run, strings that run in blocks read and push directly in their own rings using their
 * fractional delay. Strings that do not run in blocks run through runSerial; their already
 * interpolated output is read back with a fraction of 0, and their pushes go to a discarded sink.
 * runLoops writes every lane's output into out. Ring positions then advance, and only the block
 * strings' lane states are copied back.
 */
#include "dsp/QoPluckStringBank.h"

#include <emmintrin.h>

namespace
{
using Rows = QoPluckStringBank::Rows;
constexpr auto maxStrings = (size_t) QoPluckStringBank::maxStrings;
constexpr auto lanes = (size_t) QoPluckStringBank::lanes;
constexpr auto maxRows = (size_t) QoPluckStringBank::maxRows;

/** A string's samples side by side in pairs, with a pair in front for the older read of
    the first: lanes that read nothing read these zeros. */
constexpr std::array<float, 2 * maxRows + 2> silence {};

/** The loop coefficients and states of every lane, gathered from the strings. */
struct alignas (16) LaneStates
{
    float loop[lanes] {}, highPass[lanes] {}, feedback[lanes] {}, damping[lanes] {}, highPassG[lanes] {}, frac[lanes] {};
};

/** Where each string reads its run's newest samples (the older ones are the pair before)
    and writes its pushes, both as pairs from the run's first sample. */
struct RunPointers
{
    std::array<const float*, maxStrings> reads {};
    std::array<float*, maxStrings> pushes {};
};

__m128 loadPairs (const float* a, const float* b) noexcept
{
    // Lanes 0 and 1 come from a, and lanes 2 and 3 from b: the left and right samples of two
    // strings.
    return _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (a)), reinterpret_cast<const __m64*> (b));
}

/** The loops of numRegisters x 2 strings over samples [start, start + length). */
template <size_t numRegisters>
void runLoops (LaneStates& states, const RunPointers& at, const float* left, const float* right, Rows& out, int start, int length) noexcept
{
    // Register r holds strings 2r and 2r + 1, in lanes 4r to 4r + 3.
    __m128 loop[numRegisters], highPass[numRegisters], g[numRegisters], d[numRegisters], G[numRegisters], frac[numRegisters];
    for (size_t r = 0; r < numRegisters; ++r)
    {
        loop[r] = _mm_load_ps (states.loop + 4 * r);
        highPass[r] = _mm_load_ps (states.highPass + 4 * r);
        g[r] = _mm_load_ps (states.feedback + 4 * r);
        d[r] = _mm_load_ps (states.damping + 4 * r);
        G[r] = _mm_load_ps (states.highPassG + 4 * r);
        frac[r] = _mm_load_ps (states.frac + 4 * r);
    }

    for (size_t j = 0; j < (size_t) length; ++j)
    {
        const auto i = (size_t) start + j;
        const auto pair = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
        // The input becomes left, right, left, right, so both strings in a register get the same
        // input.
        const auto x = _mm_movelh_ps (pair, pair);
        for (size_t r = 0; r < numRegisters; ++r)
        {
            const auto* a = at.reads[2 * r] + 2 * j;
            const auto* b = at.reads[2 * r + 1] + 2 * j;
            const auto newer = loadPairs (a, b);
            // For a delay of i + f this is newer + f(older - newer); for example, f 0.25 with
            // newer 1 and older 0 gives 0.75.
            const auto y = _mm_add_ps (newer, _mm_mul_ps (frac[r], _mm_sub_ps (loadPairs (a - 2, b - 2), newer)));
            _mm_store_ps (out[i].data() + 4 * r, y);

            // The TPT low-pass step is run on the high-pass state with the loop as input. The push
            // is then x plus the loop minus its low-pass, which is the same push runSerial makes.
            const auto v = _mm_mul_ps (G[r], _mm_sub_ps (loop[r], highPass[r]));
            const auto lowPassed = _mm_add_ps (v, highPass[r]);
            highPass[r] = _mm_add_ps (lowPassed, v);
            const auto push = _mm_add_ps (x, _mm_sub_ps (loop[r], lowPassed));
            // The low half goes to string 2r and the high half to string 2r + 1.
            _mm_storel_pi (reinterpret_cast<__m64*> (at.pushes[2 * r] + 2 * j), push);
            _mm_storeh_pi (reinterpret_cast<__m64*> (at.pushes[2 * r + 1] + 2 * j), push);

            const auto fedBack = _mm_mul_ps (g[r], y);
            // A one-pole low-pass on the fed-back sample: d = 0 passes g·y straight through, and
            // larger d keeps more of the previous loop value.
            loop[r] = _mm_add_ps (fedBack, _mm_mul_ps (d[r], _mm_sub_ps (loop[r], fedBack)));
        }
    }

    for (size_t r = 0; r < numRegisters; ++r)
    {
        // Only the states change within a call; the coefficients stay fixed for the whole call.
        _mm_store_ps (states.loop + 4 * r, loop[r]);
        _mm_store_ps (states.highPass + 4 * r, highPass[r]);
    }
}
} // namespace

void QoPluckStringBank::process (QoPluckResonator2* const* strings, int numStrings, const float* left, const float* right, int numSamples, Rows& out) noexcept
{
    jassert (numStrings >= 1 && numStrings <= maxStrings && numSamples <= maxRows);
    // One string uses 1 register and three use 2. The spare lanes of the last register read
    // silence and push to the sink.
    const auto numRegisters = (size_t) (numStrings + 1) / 2;
    const auto count = (size_t) numStrings;

    // Its members are zero-initialised, so the spare lanes start from zeros.
    LaneStates states;
    for (size_t k = 0; k < count; ++k)
    {
        const auto& s = *strings[k];
        for (size_t c = 0; c < 2; ++c)
        {
            const auto lane = 2 * k + c;
            states.loop[lane] = s.loopStates[c];
            states.highPass[lane] = s.feedbackHighPass.states[c];
            states.feedback[lane] = s.blockFeedback;
            states.damping[lane] = s.blockDamping;
            states.highPassG[lane] = s.feedbackHighPass.G;
            // Serial strings' output is already interpolated, so a fraction of 0 reads it
            // unchanged.
            states.frac[lane] = runsInBlocks (s) ? s.delayFrac : 0.0f;
        }
    }

    // Strings that run sample by sample leave their output here, read back with a fraction
    // of 0; the pushes of every lane but the strings' own go to the sink.
    std::array<std::array<float, 2 * maxRows + 2>, maxStrings> serialOutputs;
    std::array<float, 2 * maxRows> sink;
    RunPointers at;
    for (size_t k = 0; k < maxStrings; ++k)
    {
        // Every slot gets a default, including those past numStrings, which runLoops still reads
        // and writes.
        at.reads[k] = silence.data() + 2;
        at.pushes[k] = sink.data();
    }

    for (int start = 0; start < numSamples;)
    {
        auto length = numSamples - start;
        for (size_t k = 0; k < count; ++k)
        {
            auto& s = *strings[k];
            if (! runsInBlocks (s))
                continue;
            // Neither the reads nor the pushes wrap round the ring within a run.
            const auto write = s.position + 1 == s.ringLength ? 0 : s.position + 1;
            auto newest = write - s.delayInt;
            if (newest < 0)
                newest += s.ringLength;
            length = std::min ({ length, s.ringLength - write, s.ringLength - newest });
            // When newest is 0, the older read falls on slot -1, the copy of the last slot.
            at.reads[k] = s.slot (newest);
            at.pushes[k] = s.slot (write);
        }

        for (size_t k = 0; k < count; ++k)
        {
            if (runsInBlocks (*strings[k]))
                continue;
            auto& output = serialOutputs[k];
            // The zero pair in front means the older read, which is weighted by a fraction of 0,
            // never meets an unset value.
            output[0] = output[1] = 0.0f;
            runSerial (*strings[k], left + start, right + start, output.data() + 2, length);
            at.reads[k] = output.data() + 2;
        }

        switch (numRegisters)
        {
            case 1: runLoops<1> (states, at, left, right, out, start, length); break;
            case 2: runLoops<2> (states, at, left, right, out, start, length); break;
            // Any count above 2 registers uses three.
            default: runLoops<3> (states, at, left, right, out, start, length); break;
        }

        for (size_t k = 0; k < count; ++k)
        {
            auto& s = *strings[k];
            if (! runsInBlocks (s))
                continue;
            // A run ends at the ring's end at the latest, so the modulo only ever wraps it to 0.
            s.position = (s.position + length) % s.ringLength;
            // Keeps slot -1 a copy of the last slot, just as push does.
            if (s.position == s.ringLength - 1)
                std::copy (s.slot (s.position), s.slot (s.position) + 2, s.ring.data());
        }
        start += length;
    }

    for (size_t k = 0; k < count; ++k)
    {
        auto& s = *strings[k];
        if (! runsInBlocks (s))
            continue;
        for (size_t c = 0; c < 2; ++c)
        {
            // Serial strings are skipped because runSerial already updated their states directly;
            // their lane values would overwrite those.
            s.loopStates[c] = states.loop[2 * k + c];
            s.feedbackHighPass.states[c] = states.highPass[2 * k + c];
        }
    }
}

void QoPluckStringBank::runSerial (QoPluckResonator2& s, const float* left, const float* right, float* output, int length) noexcept
{
    const auto g = s.blockFeedback;
    const auto d = s.blockDamping;
    for (int i = 0; i < length; ++i)
    {
        // The push comes first, and then, while the glide is not at rest, the delay moves one
        // glide step per sample.
        s.push (left[i] + s.feedbackHighPass.highPass (0, s.loopStates[0]), right[i] + s.feedbackHighPass.highPass (1, s.loopStates[1]));

        if (! s.settled)
            s.setDelay (s.delaySmoother.lowPass (0, (double) s.delayLength));

        // After the push, position is the newest slot; the read lags it by delayInt, wrapped into
        // the ring.
        auto newest = s.position - s.delayInt;
        if (newest < 0)
            newest += s.ringLength;
        // ring + 2·newest is slot newest - 1, so older[c] is the older sample and older[2 + c] the
        // newer one.
        const auto* older = s.ring.data() + 2 * newest;
        for (size_t c = 0; c < 2; ++c)
        {
            const auto y = older[2 + c] + s.delayFrac * (older[c] - older[2 + c]);
            output[2 * i + (int) c] = y;
            auto& loop = s.loopStates[c];
            const auto fedBack = g * y;
            loop = fedBack + d * (loop - fedBack);
        }
    }
}
