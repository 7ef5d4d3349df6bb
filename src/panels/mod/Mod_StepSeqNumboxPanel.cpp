/*
 * Places Gate and Output side by side. Once the boxes are bound, the panel listens to both values,
 * so each change reaches the enclosing step sequencer panel, which schedules its step-bar update.
 */
#include "panels/mod/Mod_StepSeqNumboxPanel.h"

#include "panels/mod/Mod_StepSeqPanel.h"

namespace
{
constexpr const char* numboxKeys[Mod_StepSeqNumboxPanel::numBoxes] { "f0", "g0" };
} // namespace

Mod_StepSeqNumboxPanel::Mod_StepSeqNumboxPanel() : Mod_StepSeqKnobPanel (numboxKeys, { 0.78f, "Regular", 0.75f })
{
}

Mod_StepSeqNumboxPanel::~Mod_StepSeqNumboxPanel()
{
    for (auto& knob : knobs)
        knob->knob.getValueObject().removeListener (this);
}

void Mod_StepSeqNumboxPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    Mod_StepSeqKnobPanel::prepareParams (unitTree, attacher, head);
    // Listening starts only after the base binding; the destructor removes the same listeners.
    for (auto& knob : knobs)
        knob->knob.getValueObject().addListener (this);
}

void Mod_StepSeqNumboxPanel::valueChanged (juce::Value& v)
{
    // Looked up on every change; with no step sequencer panel above this one, the change is
    // dropped.
    auto* owner = findParentComponentOfClass<Mod_StepSeqPanel>();
    if (owner == nullptr)
        return;
    if (v.refersToSameSourceAs (knobs[gate]->knob.getValueObject()))
        owner->gateValueChanged();
    else if (v.refersToSameSourceAs (knobs[output]->knob.getValueObject()))
        owner->outputValueChanged();
}

void Mod_StepSeqNumboxPanel::resized()
{
    const auto b = getLocalBounds();
    const int a = juce::jlimit (1, 8, (int) ((float) b.getWidth() * 0.02f));
    const int U = b.getWidth() - 1 - a;
    const int top = b.getY() + 2;
    const int V = juce::jmax (b.getHeight() - 3, 0);
    // Width 201 gives a 4, U 196, columns of 92 with a gap of 7, the first at x 6 and the second
    // at 105, centring the 5 spare pixels.
    const int C = (int) ((float) U * 0.47f);
    const int G = (int) ((float) U * 0.04f);
    const int Lh = juce::jmin ((int) ((float) V * 0.28f), V);
    const int first = b.getX() + a + (U - 2 * C - G) / 2;
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int x = first + (int) i * (C + G);
        labels[i]->setBounds (x, top, C, Lh);
        knobs[i]->setBounds (x, top + Lh + 1, C, juce::jmax (V - Lh - 1, 0));
    }
}
