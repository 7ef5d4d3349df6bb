/*
 * Keeps a one-pole follower's coefficient in step with its time constant and rate: the constructor
 * and both setters give coef = exp(-1 / (tc fs)). For example, 1 ms at 48 kHz gives about 0.979.
 */
#include "dsp/fx/EnvDetectorForLimiter.h"

#include <cmath>

EnvDetectorForLimiter::EnvDetectorForLimiter (float timeConstant, float rate)
    : sampleRate (rate <= 0.0f ? 44100.0f : rate), tc (timeConstant)
{
    coef = (float) std::exp (-1.0 / ((double) tc * (double) sampleRate));
}

void EnvDetectorForLimiter::setTc (float seconds)
{
    tc = seconds;
    setCoef();
}

void EnvDetectorForLimiter::setSampleRate (float rate)
{
    sampleRate = rate;
    setCoef();
}

void EnvDetectorForLimiter::setCoef()
{
    coef = (float) std::exp (-1.0 / ((double) tc * (double) sampleRate));
}
