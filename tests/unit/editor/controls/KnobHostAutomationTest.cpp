/*
 * Binds a QoModulatableKnob to the float host parameter "A1_a0" and its modulation slots to a
 * plain value tree, then checks both directions. Host automation must move the knob, and knob
 * edits must reach the host wrapped in one begin and end gesture. processor.events records each
 * begin, set and end the host sees. The last step rebinds through prepareParams and checks that
 * the knob still follows the parameter.
 */
#include "OneParamProcessor.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST (KnobHostAutomation, automationMovesTheKnobAndEditsReachTheHostAsGestures)
{
    OneParamProcessor processor { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "A1_a0", 1 }, "A",
                                                                               0.0f, 1.0f, 0.3f) };
    QoParamAttacher attacher;
    juce::ValueTree unit ("unit");
    QoModulatableKnob knob (2);
    // Slot 0 is bound to the host parameter "A1_a0", while the following ids under the same prefix
    // are created as properties in the unit tree.
    knob.setAttachments (processor.state, unit, attacher, "A1_a");
    EXPECT_EQ (knob.knob.paramId, "A1_a0");
    EXPECT_NEAR (knob.knob.getValue(), 0.3, 1e-6);
    EXPECT_TRUE (unit.hasProperty ("A1_a1")) << "slots still live in the unit tree";

    auto* param = processor.state.getParameter ("A1_a0");
    param->setValueNotifyingHost (0.8f);
    // Runs the message loop so the asynchronous parameter update reaches the slider.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_NEAR (knob.knob.getValue(), 0.8, 1e-6) << "host automation moves the control";

    processor.events.clear();
    // initKnobUnit writes 0.25 as a complete begin, set, end gesture.
    knob.initKnobUnit (0.25f);
    EXPECT_NEAR (param->getValue(), 0.25f, 1e-6);
    ASSERT_EQ (processor.events.size(), 3u)
        << juce::StringArray (processor.events.data(), (int) processor.events.size()).joinIntoString (",");
    EXPECT_EQ (processor.events[0], "begin");
    EXPECT_EQ (processor.events[1], "set 0.25");
    EXPECT_EQ (processor.events[2], "end");

    // A user drag is one gesture however many values it sends.
    processor.events.clear();
    auto& slider = knob.knob;
    slider.setBounds (0, 0, 40, 40);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&] (float y, juce::ModifierKeys mods)
    {
        // Events keep x = 20 and vary y, so dragging from y = 20 to y = 0 moves upward and raises
        // the value.
        return juce::MouseEvent (source, { 20.0f, y }, mods, 0, 0, 0, 0, 0, &slider, &slider,
                                 juce::Time::getCurrentTime(), { 20.0f, 20.0f }, juce::Time::getCurrentTime(), 1, true);
    };
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    slider.mouseDown (event (20.0f, left));
    slider.mouseDrag (event (10.0f, left));
    slider.mouseDrag (event (0.0f, left));
    slider.mouseUp (event (0.0f, {}));
    ASSERT_GE (processor.events.size(), 4u);
    EXPECT_EQ (processor.events.front(), "begin");
    EXPECT_EQ (processor.events.back(), "end");
    // Exactly one begin: every value the drag sends belongs to the same gesture.
    EXPECT_EQ (std::count (processor.events.begin(), processor.events.end(), "begin"), 1);
    EXPECT_GT (param->getValue(), 0.25f);

    // A second binding replaces the first without leaving two attachments
    // fighting.
    knob.prepareParams (processor.state, unit, attacher, "A1_a");
    param->setValueNotifyingHost (0.6f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_NEAR (knob.knob.getValue(), 0.6, 1e-6);
}
