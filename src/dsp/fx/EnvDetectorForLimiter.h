#pragma once

/** One-pole follower constants: coef = exp(-1 / (tc fs)) reaches 63 % of a step in tc.
    A rate of 0 or less counts as 44100 Hz. */
class EnvDetectorForLimiter
{
public:
    EnvDetectorForLimiter (float timeConstant, float rate);
    virtual ~EnvDetectorForLimiter() = default;

    virtual void setTc (float seconds);
    [[nodiscard]] virtual float getTc() const { return tc; }
    virtual void setSampleRate (float rate);
    [[nodiscard]] virtual float getSampleRate() const { return sampleRate; }
    virtual void setCoef();
    [[nodiscard]] float getCoef() const noexcept { return coef; }

protected:
    float sampleRate = 44100.0f;
    float tc = 0.001f;
    float coef = 0.0f;
};
