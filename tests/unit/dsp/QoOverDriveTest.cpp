/*
 * Checks the overdrive's drive control. It covers the pre- and post-gains and transfer curve that
 * the control sets. It checks that the vector path matches the scalar softClip, and that bypassed
 * blocks and blocks of more than two channels pass unchanged. Once prepared, a drive change glides
 * one step per 64-sample sub-block until reset or the target; unprepared, it changes at once.
 * runInPlace wraps a buffer in a replacing context, optionally bypassed, for each call.
 */
#include "dsp/QoOverDrive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
void runInPlace (QoOverDrive& drive, juce::AudioBuffer<float>& buffer, bool bypassed = false)
{
    juce::dsp::AudioBlock<float> block (buffer);
    juce::dsp::ProcessContextReplacing<float> context (block);
    context.isBypassed = bypassed;
    drive.process (context);
}

TEST (QoOverDrive, driveSetsGainsAndTransfer)
{
    struct Case
    {
        float drive, preGain, postGain, input, output, tolerance;
    };
    // At drive 0 the pre-gain of 0.3256 and the post-gain of 3.1565 keep small inputs near unity:
    // 0.5 gives 0.510. At drive 1 the post-gain is 1 and the curve is hard clipped. 0.41 x 7.44,
    // about 3.05, therefore gives exactly 1, and a huge input still gives 1.
    const Case cases[] = {
        { 0.0f, 0.3256f, 3.1565f, 0.5f, 0.510f, 1.0e-3f },
        { 0.0f, 0.3256f, 3.1565f, 1.0f, 0.997f, 1.0e-3f },
        { 0.0f, 0.3256f, 3.1565f, -0.5f, -0.510f, 1.0e-3f },
        { 0.5f, 1.523f, 1.105f, 0.5f, 0.720f, 1.0e-3f },
        { 1.0f, 7.44f, 1.0f, 0.41f, 1.0f, 0.0f },   // hard clipped: exact
        { 1.0f, 7.44f, 1.0f, -0.5f, -1.0f, 0.0f },
        { 1.0f, 7.44f, 1.0f, 1.0e30f, 1.0f, 0.0f }, // huge input stays finite
    };

    for (const auto& c : cases)
    {
        QoOverDrive drive;
        drive.setDrive (c.drive);
        // Both gains are checked to within 0.1% of their expected value.
        EXPECT_NEAR (drive.getPreGain(), c.preGain, 1.0e-3f * c.preGain) << c.drive;
        EXPECT_NEAR (drive.getPostGain(), c.postGain, 1.0e-3f * c.postGain) << c.drive;

        // seven samples per channel: one vector group and three scalar samples
        juce::AudioBuffer<float> buffer (2, 7);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 7; ++i)
                buffer.setSample (ch, i, c.input);
        runInPlace (drive, buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 7; ++i)
                EXPECT_NEAR (buffer.getSample (ch, i), c.output, c.tolerance) << "drive " << c.drive << " in " << c.input << " sample " << i;
    }
}

TEST (QoOverDrive, vectorPathMatchesTheExactClipper)
{
    juce::Random random (3);
    for (const auto driveControl : { 0.0f, 0.3f, 0.7f, 1.0f })
    {
        QoOverDrive drive;
        drive.setDrive (driveControl);
        juce::AudioBuffer<float> buffer (1, 1027);
        std::vector<float> expected;
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = 4.0f * (random.nextFloat() - 0.5f);
            buffer.setSample (0, i, x);
            // The reference takes each sample through the scalar softClip with the drive's current
            // gains. 1027 samples are 256 groups of four and a tail of three.
            expected.push_back (QoOverDrive::softClip (x * drive.getPreGain()) * drive.getPostGain());
        }
        runInPlace (drive, buffer);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (0, i), expected[(size_t) i], 1.0e-5f) << driveControl << " sample " << i;
    }
}

TEST (QoOverDrive, leavesBypassedAndWideBlocksUntouched)
{
    QoOverDrive drive;
    drive.setDrive (1.0f);
    // Two bypassed channels, and three channels unbypassed, must each come out as the 0.9 that
    // went in.
    for (const auto& [channels, bypassed] : { std::pair { 2, true }, std::pair { 3, false } })
    {
        juce::AudioBuffer<float> buffer (channels, 16);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 16; ++i)
                buffer.setSample (ch, i, 0.9f);
        runInPlace (drive, buffer, bypassed);
        for (int ch = 0; ch < channels; ++ch)
            EXPECT_EQ (buffer.getMagnitude (ch, 0, 16), 0.9f) << channels << " channels";
    }
}

TEST (QoOverDrive, preparedDriveGlidesOneStepPerSubBlock)
{
    QoOverDrive drive;
    drive.prepare ({ 44100.0, 512, 1 }); // glide length 22
    drive.setDrive (1.0f);

    juce::AudioBuffer<float> buffer (1, 512);
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, 0.1f);
    runInPlace (drive, buffer);

    // eight sub-blocks of 64, each with its own curve
    std::set<float> levels;
    for (int i = 0; i < 512; ++i)
        levels.insert (buffer.getSample (0, i));
    // The input is constant, so each step's curve shows as one output level. There are eight
    // levels, and each is held for all 64 samples of its sub-block.
    EXPECT_EQ (levels.size(), 8u);
    for (int start = 0; start < 512; start += 64)
        EXPECT_EQ (buffer.getSample (0, start), buffer.getSample (0, start + 63)) << start;

    QoOverDrive eightSteps;
    // After 8 of the 22 steps, the pre-gain equals that of an unprepared drive set straight to
    // 8/22. The glide moves the drive control in equal steps, and the gains follow from it.
    eightSteps.setDrive (8.0f / 22.0f);
    EXPECT_NEAR (drive.getPreGain(), eightSteps.getPreGain(), 1.0e-4f);
    EXPECT_TRUE (drive.isGliding());

    // fourteen more sub-blocks reach the target exactly
    juce::AudioBuffer<float> rest (1, 14 * 64);
    rest.clear();
    runInPlace (drive, rest);
    EXPECT_FALSE (drive.isGliding());
    QoOverDrive full;
    full.setDrive (1.0f);
    EXPECT_EQ (drive.getPreGain(), full.getPreGain());
}

TEST (QoOverDrive, resetEndsAGlideOnTheTargetCurve)
{
    QoOverDrive drive;
    drive.prepare ({ 48000.0, 512, 2 });
    drive.setDrive (1.0f);
    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();
    runInPlace (drive, buffer);
    // Reset during a glide ends it and sets both gains to those of the target drive.
    drive.reset();

    QoOverDrive full;
    full.setDrive (1.0f);
    EXPECT_FALSE (drive.isGliding());
    EXPECT_EQ (drive.getPreGain(), full.getPreGain());
    EXPECT_EQ (drive.getPostGain(), full.getPostGain());
}

TEST (QoOverDrive, unpreparedDriveChangesAtOnce)
{
    QoOverDrive drive;
    drive.setDrive (0.5f);
    EXPECT_FALSE (drive.isGliding());
    // Without prepare there is no glide length, so the pre-gain is already the 1.523 of drive 0.5.
    EXPECT_NEAR (drive.getPreGain(), 1.523f, 2.0e-3f);
}
} // namespace
