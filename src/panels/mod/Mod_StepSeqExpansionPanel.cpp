/*
 * Stacks the step sequencer's three extra boxes in one column, each caption above its box, centred
 * vertically.
 */
#include "panels/mod/Mod_StepSeqExpansionPanel.h"

namespace
{
constexpr const char* expansionKeys[Mod_StepSeqExpansionPanel::numBoxes] { "n0", "o0", "p0" };
} // namespace

Mod_StepSeqExpansionPanel::Mod_StepSeqExpansionPanel() : Mod_StepSeqKnobPanel (expansionKeys, { 0.81f, "Medium", 0.8f })
{
}

void Mod_StepSeqExpansionPanel::resized()
{
    const auto b = getLocalBounds();
    const int a = juce::jlimit (1, 8, (int) ((float) b.getWidth() * 0.04f));
    const int w = b.getWidth() - 1 - a;
    const int V = juce::jmax (b.getHeight() - 2, 0);
    const int B = (int) ((float) V * 0.25f);
    const int G = (int) ((float) V * 0.055f);
    const int Lh = juce::jmin ((int) ((float) B * 0.425f), B);
    // Height 202 gives V 200, rows 50, gaps 11 and captions 21; the 28 spare pixels are split, so
    // the first row starts at 15.
    int y = b.getY() + 1 + (V - 3 * B - 2 * G) / 2;
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        labels[i]->setBounds (b.getX() + a, y, w, Lh);
        // Clamped so that a caption as tall as the row leaves the box zero high rather than
        // negative.
        const int knobTop = juce::jmin (y + Lh + 1, y + B);
        knobs[i]->setBounds (b.getX() + a, knobTop, w, y + B - knobTop);
        y += B + G;
    }
}
