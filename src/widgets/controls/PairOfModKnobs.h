#pragma once

#include "widgets/controls/FxModKnob.h"

/** Two modulation slots stacked in a narrow strip, for a control that is not a
    modulatable knob (a linear slider, a button). With no knob above them the slots
    publish no depth or ring colour; menu, drop, blink and display work as usual. */
class PairOfModKnobs : public QoGuiBase
{
public:
    PairOfModKnobs();

    // The control's own property ID without its last character is the head: slot 1
    // binds head + "1" and head + "2", slot 2 head + "3" and head + "4".
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head);
    void setFontFactor (float);
    void setThumbAndBgColor (juce::Colour thumb, juce::Colour bg);
    // Clears both slots' sources and amounts.
    void initialize();

    FxModKnob& getSlot (int i) { return slots[(size_t) juce::jlimit (0, 1, i)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Colour bgColor;
    std::array<FxModKnob, 2> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PairOfModKnobs)
};
