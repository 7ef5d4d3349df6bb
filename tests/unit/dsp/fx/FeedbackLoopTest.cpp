// The feedback loops of the chorus, flanger and delay family: bounded gain, no tails left
// at denormal levels, and no state in a loop that is not running.
#include "unit/robust/PrivateMember.h"
#include "unit/support/FxTestSignals.h"
#include "unit/support/TestSignals.h"
#include "dsp/fx/QoBbpFlanger.h"
#include "dsp/fx/QoChorus.h"
#include "dsp/fx/QoFlanger.h"
#include "dsp/fx/QoMTapDelay.h"
#include "dsp/fx/QoModDelay.h"
#include "dsp/fx/QoPhaser.h"

#include <gtest/gtest.h>

using FeedbackStates = std::array<float, 2>;
QO_PRIVATE_MEMBER (ChorusStates, QoChorus, FeedbackStates, feedbackSamples)
QO_PRIVATE_MEMBER (FlangerStates, QoFlanger, FeedbackStates, feedbackSamples)
QO_PRIVATE_MEMBER (PhaserStates, QoPhaser, FeedbackStates, feedbackSamples)
QO_PRIVATE_MEMBER (EchoStates, QoModulatedEcho, FeedbackStates, feedbackSamples)

// The band-pass flanger keeps its states in units of a private type, so the pointer's type is deduced.
template <typename Tag, auto member>
struct DeducedPrivateMember
{
    friend auto memberPointer (Tag) { return member; }
};
struct BbpUnits
{
    friend auto memberPointer (BbpUnits);
};
template struct DeducedPrivateMember<BbpUnits, &QoBbpFlanger::units>;

namespace
{
constexpr double rate = 48000.0;

juce::AudioBuffer<float> sine (int samples, float amplitude, int start = 0)
{
    juce::AudioBuffer<float> b (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, TestSignals::sine (1000.0, rate, start + i, amplitude));
    return b;
}

/** A signal so quiet that every feedback state stays under 1e-8: after each block, each must be 0. */
template <typename Unit, typename Configure, typename States>
void expectTinyStatesFlushed (const char* name, Configure&& configure, States&& states)
{
    Unit unit;
    configure (unit);
    unit.prepare ({ rate, 512, 2 });
    for (int block = 0; block < 24; ++block)
    {
        auto b = sine (512, 1.0e-9f, 512 * block);
        fxtest::run (unit, b, 512);
        for (auto s : states (unit))
            ASSERT_EQ (s, 0.0f) << name << " after block " << block;
    }
}
} // namespace

TEST (FeedbackLoops, statesUnderTheFlushLevelAreZeroAfterEachBlock)
{
    expectTinyStatesFlushed<QoChorus> ("chorus", [] (auto& u) { u.setFeedback (0.7f); },
                                       [] (auto& u) { return u.*memberPointer (ChorusStates {}); });
    expectTinyStatesFlushed<QoFlanger> ("flanger", [] (auto& u) { u.setFeedback (0.7f); },
                                        [] (auto& u) { return u.*memberPointer (FlangerStates {}); });
    expectTinyStatesFlushed<QoPhaser> ("phaser", [] (auto& u) { u.setFeedback (0.7f); },
                                       [] (auto& u) { return u.*memberPointer (PhaserStates {}); });
    expectTinyStatesFlushed<QoModDelay> ("modulated delay", [] (auto& u) { u.setDelayTime (0.0f, 0.0f, false); u.setFeedback (0.7f); },
                                         [] (auto& u) { return u.*memberPointer (EchoStates {}); });
    expectTinyStatesFlushed<QoMTapDelay> ("multi-tap delay", [] (auto& u) { u.setDelayTime (0.0f, 0.0f, 0.0f, false); u.setFeedback (0.7f); },
                                          [] (auto& u) { return u.*memberPointer (EchoStates {}); });
    expectTinyStatesFlushed<QoBbpFlanger> ("band-pass flanger", [] (auto& u) { u.setFeedback (0.7f); },
                                           [] (auto& u)
                                           {
                                               std::vector<float> all;
                                               for (const auto& unit : u.*memberPointer (BbpUnits {}))
                                                   all.insert (all.end(), unit.feedbackSamples.begin(), unit.feedbackSamples.end());
                                               return all;
                                           });
}

TEST (FeedbackLoops, chorusFeedbackAboveTheRangeStaysBounded)
{
    // The chorus loop is linear: a gain of 1 or more would grow without end.
    for (const auto setting : { 1.1f, 2.0f, 100.0f })
    {
        QoChorus chorus;
        chorus.setMix (1.0f);
        chorus.setFeedback (setting);
        chorus.prepare ({ rate, 512, 2 });
        auto b = fxtest::impulse (2, 96000);
        fxtest::run (chorus, b, 512);
        EXPECT_LT (b.getMagnitude (0, 48000, 48000), 0.1f) << "feedback setting " << setting;
    }
}

TEST (FeedbackLoops, pingPongLeavesNoStateInTheUnusedLeftLoop)
{
    // Ping-pong feeds back through the right line only; with no feedback, no loop holds anything.
    QoModDelay delay;
    delay.setDelayTime (10.0f, 10.0f, true);
    delay.setFeedback (0.0f);
    delay.setMix (1.0f);
    delay.prepare ({ rate, 512, 2 });
    auto b = sine (4096, 0.5f);
    fxtest::run (delay, b, 512);
    const auto states = delay.*memberPointer (EchoStates {});
    EXPECT_EQ (states[0], 0.0f);
    EXPECT_EQ (states[1], 0.0f);
}
