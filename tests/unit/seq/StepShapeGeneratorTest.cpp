#include "engine/mod/StepShapeGenerator.h"

#include <gtest/gtest.h>

#include <array>

// The step sequencer folds a steady output level into the shape's own pass. That must give
// the very products a level pass after the shape gives, held parts and gated tails included,
// and report the last sample's shape before the gain (the value held into the next run).
TEST (StepShapeGenerator, aGainFoldedIntoTheShapeEqualsALevelPassAfterIt)
{
    struct Case
    {
        int shape;
        float gate;
        bool bipolar;
        float value;
    };
    const Case cases[] = {
        { StepShapeGenerator::flat, 1.0f, false, 0.6f },
        { StepShapeGenerator::flat, 0.3f, false, 0.6f },   // gated: silent after its ramp
        { StepShapeGenerator::down, 1.0f, false, 0.8f },
        { StepShapeGenerator::upCurved, 0.5f, true, 0.1f }, // negative shape values
        { StepShapeGenerator::upCurved2, 0.0f, false, 1.0f },
    };
    constexpr float gain = 0.37f;
    for (const auto& c : cases)
    {
        for (const int blockSize : { 32, 13 })
        {
            StepShapeGenerator scaled, plain;
            for (auto* generator : { &scaled, &plain })
            {
                generator->prepare ({ 48000.0, 64, 1 });
                generator->prepareNewStep (c.bipolar, 40.0f, c.shape, c.value, c.gate, 0.2f, 0); // 1200-sample steps
            }
            std::array<float, 32> withGain {}, withoutGain {};
            for (int done = 0; done < 2400; done += blockSize)
            {
                const auto lastShape = scaled.process (withGain.data(), blockSize, gain);
                plain.process (withoutGain.data(), blockSize);
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (withGain[(size_t) i], withoutGain[(size_t) i] * gain)
                        << "shape " << c.shape << " gate " << c.gate << " block " << blockSize << " sample " << done + i;
                ASSERT_EQ (lastShape, withoutGain[(size_t) blockSize - 1]) << "shape " << c.shape << " sample " << done;
            }
        }
    }
}
