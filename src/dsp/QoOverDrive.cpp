/*
 * Turns a drive control into a pre-gain and post-gain pair for the soft clipper and applies them
 * in place to mono or stereo blocks. setDrive records a target and, once prepare has set a glide
 * length, starts a linear glide. update takes one glide step and recomputes both gains. While
 * gliding, process takes one step before each 64-sample sub-block; otherwise it runs whole
 * channels with fixed gains. nextRunGains gives callers that loop on their own the same one step
 * per run.
 */
#include "dsp/QoOverDrive.h"

QoOverDrive::QoOverDrive()
{
    computeGains();
}

void QoOverDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    reset();
    // 22 steps at 44.1 kHz and 24 at 48 kHz; below 2 kHz this floors to 0, and setDrive then
    // applies every change at once.
    glideLength = (int) std::floor (0.0005 * spec.sampleRate);
}

void QoOverDrive::reset()
{
    drive = driveTarget;
    stepsLeft = 0;
    computeGains(); // a glide stopped half-way must not leave its curve behind
}

void QoOverDrive::setDrive (float driveControl) noexcept
{
    const auto target = 0.7f * driveControl;

    if (target != driveTarget)
    {
        driveTarget = target;
        if (glideLength >= 1)
        {
            stepsLeft = glideLength;
            // After glideLength calls to update the drive reaches the target, for example 0 to 0.7
            // over 22 steps in steps of about 0.0318.
            step = (driveTarget - drive) / (float) glideLength;
        }
        else
        {
            drive = driveTarget;
            computeGains();
        }
    }
    // Unchanged, the gains already belong to the drive (a glide computes its last step's).
}

void QoOverDrive::update() noexcept
{
    if (stepsLeft > 0)
    {
        --stepsLeft;
        // The last step assigns the target rather than adding step, so float rounding cannot leave
        // the drive slightly off it.
        drive = stepsLeft == 0 ? driveTarget : drive + step;
    }
    else
    {
        drive = driveTarget;
    }
    computeGains();
}

QoOverDrive::Gains QoOverDrive::nextRunGains() noexcept
{
    if (stepsLeft > 0)
        update();
    return { _mm_set1_ps (preGain), _mm_set1_ps (postGain) };
}

void QoOverDrive::computeGains() noexcept
{
    // c maps drive 0..0.7 onto 0.48..0.844. At drive 0, preGain comes to about 0.326; at 0.7 it
    // comes to about 7.44.
    const auto c = 0.52f * drive + 0.48f;
    const auto c5 = (double) (24.0f * std::pow (c, 5.0f));
    preGain = (float) ((c5 - 0.5 * c) * c * c + 0.5 * c);

    // At drive 0, x is about -0.003 and e about 0.327, giving a postGain of about 3.16. At drive
    // 0.7, x is about 6.94 and takes the branch that sets postGain to 1.
    const auto x = (preGain - 0.33f) * c * (2.0f - c);
    if (x < -3.33f)
        postGain = -1.0f;
    else if (x > 2.67f)
        postGain = 1.0f;
    else
    {
        // the reciprocal of the clipper at e, so small signals keep unity gain
        const auto e = x + 0.33f;
        postGain = (9.0f * e * e + 27.0f) / (e * (e * e + 27.0f));
    }
}

void QoOverDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();
    // A bypassed context, or any channel count other than 1 or 2, leaves the block untouched and
    // takes no glide step.
    if (context.isBypassed || (numChannels != 1 && numChannels != 2))
        return;

    const auto numSamples = (int) block.getNumSamples();

    if (stepsLeft == 0)
    {
        for (size_t ch = 0; ch < numChannels; ++ch)
            processChannel (block.getChannelPointer (ch), numSamples);
        return;
    }

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        // The step comes before the sub-block's samples, so a 128-sample block advances a glide by
        // two steps.
        update();
        const auto length = std::min (numSamples - start, subBlockSize);
        for (size_t ch = 0; ch < numChannels; ++ch)
            processChannel (block.getChannelPointer (ch) + start, length);
    }
}

void QoOverDrive::processChannel (float* samples, int numSamples) const noexcept
{
    const Gains gains { _mm_set1_ps (preGain), _mm_set1_ps (postGain) };

    int i = 0;
    // Four samples at a time through Gains::process; the last 0 to 3 samples go through the scalar
    // softClip with the same gains.
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, gains.process (_mm_loadu_ps (samples + i)));

    for (; i < numSamples; ++i)
        samples[i] = softClip (samples[i] * preGain) * postGain;
}
