/*
 * Checks that a default-built processor reports its product name.
 */
#include "plugin/QOVantorAudioProcessor.h"
#include <gtest/gtest.h>

TEST (Processor, reportsItsName)
{
    QOVantorAudioProcessor p;
    EXPECT_EQ (p.getName(), "QO-Vantor free");
}
