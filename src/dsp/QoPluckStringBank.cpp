#include "dsp/QoPluckStringBank.h"

#include <emmintrin.h>

namespace
{
using Rows = QoPluckStringBank::Rows;
constexpr auto lanes = (size_t) QoPluckStringBank::lanes;

/** The loop coefficients and states of every lane, gathered from the strings. */
struct alignas (16) LaneStates
{
    float loop[lanes] {}, highPass[lanes] {}, feedback[lanes] {}, damping[lanes] {}, highPassG[lanes] {};
};

/** The loops of numRegisters x 2 strings over samples [start, start + length). */
template <size_t numRegisters>
void runLoops (LaneStates& states, const float* left, const float* right, const Rows& y, Rows& pushes,
               int start, int length) noexcept
{
    __m128 loop[numRegisters], highPass[numRegisters], g[numRegisters], d[numRegisters], G[numRegisters];
    for (size_t r = 0; r < numRegisters; ++r)
    {
        loop[r] = _mm_load_ps (states.loop + 4 * r);
        highPass[r] = _mm_load_ps (states.highPass + 4 * r);
        g[r] = _mm_load_ps (states.feedback + 4 * r);
        d[r] = _mm_load_ps (states.damping + 4 * r);
        G[r] = _mm_load_ps (states.highPassG + 4 * r);
    }

    for (int i = start; i < start + length; ++i)
    {
        const auto pair = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
        const auto x = _mm_movelh_ps (pair, pair);
        for (size_t r = 0; r < numRegisters; ++r)
        {
            const auto v = _mm_mul_ps (G[r], _mm_sub_ps (loop[r], highPass[r]));
            const auto lowPassed = _mm_add_ps (v, highPass[r]);
            highPass[r] = _mm_add_ps (lowPassed, v);
            _mm_store_ps (pushes[(size_t) i].data() + 4 * r, _mm_add_ps (x, _mm_sub_ps (loop[r], lowPassed)));

            const auto fedBack = _mm_mul_ps (g[r], _mm_load_ps (y[(size_t) i].data() + 4 * r));
            loop[r] = _mm_add_ps (fedBack, _mm_mul_ps (d[r], _mm_sub_ps (loop[r], fedBack)));
        }
    }

    for (size_t r = 0; r < numRegisters; ++r)
    {
        _mm_store_ps (states.loop + 4 * r, loop[r]);
        _mm_store_ps (states.highPass + 4 * r, highPass[r]);
    }
}
} // namespace

void QoPluckStringBank::process (QoPluckResonator2* const* strings, int numStrings, const float* left,
                                 const float* right, int numSamples, Rows& out) noexcept
{
    jassert (numStrings >= 1 && numStrings <= maxStrings && numSamples <= maxRows);
    const auto numRegisters = (numStrings + 1) / 2;
    for (int i = 0; i < numSamples; ++i)
        std::fill (out[(size_t) i].begin() + 2 * numStrings, out[(size_t) i].end(), 0.0f);

    LaneStates states;
    bool anyInBlocks = false;
    for (int k = 0; k < numStrings; ++k)
    {
        const auto& s = *strings[k];
        anyInBlocks = anyInBlocks || runsInBlocks (s);
        for (size_t c = 0; c < 2; ++c)
        {
            const auto lane = 2 * (size_t) k + c;
            states.loop[lane] = s.loopStates[c];
            states.highPass[lane] = s.feedbackHighPass.states[c];
            states.feedback[lane] = s.blockFeedback;
            states.damping[lane] = s.blockDamping;
            states.highPassG[lane] = s.feedbackHighPass.G;
        }
    }

    Rows pushes;
    for (int start = 0; start < numSamples;)
    {
        auto length = numSamples - start;
        for (int k = 0; k < numStrings; ++k)
            if (runsInBlocks (*strings[k]))
                length = std::min (length, strings[k]->delayInt);

        for (int k = 0; k < numStrings; ++k)
        {
            if (runsInBlocks (*strings[k]))
                readRun (*strings[k], out, 2 * k, start, length);
            else
                runSerial (*strings[k], left, right, out, 2 * k, start, length);
        }

        if (anyInBlocks)
        {
            switch (numRegisters)
            {
                case 1: runLoops<1> (states, left, right, out, pushes, start, length); break;
                case 2: runLoops<2> (states, left, right, out, pushes, start, length); break;
                default: runLoops<3> (states, left, right, out, pushes, start, length); break;
            }

            for (int k = 0; k < numStrings; ++k)
                if (runsInBlocks (*strings[k]))
                    for (int i = start; i < start + length; ++i)
                        strings[k]->push (pushes[(size_t) i][2 * (size_t) k], pushes[(size_t) i][2 * (size_t) k + 1]);
        }
        start += length;
    }

    for (int k = 0; k < numStrings; ++k)
    {
        auto& s = *strings[k];
        if (! runsInBlocks (s))
            continue;
        for (size_t c = 0; c < 2; ++c)
        {
            s.loopStates[c] = states.loop[2 * (size_t) k + c];
            s.feedbackHighPass.states[c] = states.highPass[2 * (size_t) k + c];
        }
    }
}

void QoPluckStringBank::readRun (const QoPluckResonator2& s, Rows& out, int lane, int start, int length) noexcept
{
    // The read at sample i is the ring at (the slot its push takes) - delayInt, with the
    // slot before it; slot -1 is the copy in front of the ring.
    auto newer = s.position + 1 - s.delayInt;
    if (newer < 0)
        newer += s.ringLength;

    const auto frac = _mm_set1_ps (s.delayFrac);
    const auto* ring = s.ring.data();
    for (int i = start; i < start + length;)
    {
        // Two samples at a time while neither wraps.
        if (i + 1 < start + length && newer + 1 < s.ringLength)
        {
            const auto older = _mm_loadu_ps (ring + 2 * newer);
            const auto newest = _mm_loadu_ps (ring + 2 * newer + 2);
            const auto y = _mm_add_ps (newest, _mm_mul_ps (frac, _mm_sub_ps (older, newest)));
            _mm_storel_pi (reinterpret_cast<__m64*> (out[(size_t) i].data() + lane), y);
            _mm_storeh_pi (reinterpret_cast<__m64*> (out[(size_t) i + 1].data() + lane), y);
            i += 2;
            newer += 2;
        }
        else
        {
            const auto* older = ring + 2 * newer;
            for (size_t c = 0; c < 2; ++c)
                out[(size_t) i][(size_t) lane + c] = older[2 + c] + s.delayFrac * (older[c] - older[2 + c]);
            ++i;
            ++newer;
        }
        if (newer >= s.ringLength)
            newer -= s.ringLength;
    }
}

void QoPluckStringBank::runSerial (QoPluckResonator2& s, const float* left, const float* right, Rows& out, int lane,
                                   int start, int length) noexcept
{
    const auto g = s.blockFeedback;
    const auto d = s.blockDamping;
    const float* input[] = { left, right };
    for (int i = start; i < start + length; ++i)
    {
        s.push (input[0][i] + s.feedbackHighPass.highPass (0, s.loopStates[0]),
                input[1][i] + s.feedbackHighPass.highPass (1, s.loopStates[1]));

        if (! s.settled)
            s.setDelay (s.delaySmoother.lowPass (0, (double) s.delayLength));

        auto newer = s.position - s.delayInt;
        if (newer < 0)
            newer += s.ringLength;
        const auto* older = s.ring.data() + 2 * newer;
        for (size_t c = 0; c < 2; ++c)
        {
            const auto y = older[2 + c] + s.delayFrac * (older[c] - older[2 + c]);
            out[(size_t) i][(size_t) lane + c] = y;
            auto& loop = s.loopStates[c];
            const auto fedBack = g * y;
            loop = fedBack + d * (loop - fedBack);
        }
    }
}
