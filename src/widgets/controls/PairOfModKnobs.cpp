/*
 * Puts two modulation slots in a strip filled with one background colour, binds them to four
 * consecutive property ids and stacks them vertically, centred.
 */
#include "widgets/controls/PairOfModKnobs.h"

#include "foundation/lookandfeel/QoLookProps.h"

PairOfModKnobs::PairOfModKnobs() : bgColor (colorTheme->unitBodyColor)
{
    for (int i = 0; i < (int) slots.size(); ++i)
    {
        auto& slot = slots[(size_t) i];
        addAndMakeVisible (slot);
        // Each slot is told its position in the pair.
        slot.modKnobIndex = i;
        slot.getDial().getProperties().set (QoPropKey::fontSize, 0.75);
        slot.setBgColor (bgColor);
        slot.setOutlineColor (colorTheme->modSlotOutlineColor);
    }
}

void PairOfModKnobs::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head)
{
    slots[0].setAttachment (tree, attacher, head + "1", head + "2");
    slots[1].setAttachment (tree, attacher, head + "3", head + "4");
}

void PairOfModKnobs::setFontFactor (float f)
{
    for (auto& slot : slots)
        slot.getDial().getProperties().set (QoPropKey::fontSize, f);
}

void PairOfModKnobs::setThumbAndBgColor (juce::Colour thumb, juce::Colour bg)
{
    bgColor = bg;
    for (auto& slot : slots)
    {
        slot.setBgColor (bg);
        slot.setOutlineColor (thumb);
        slot.repaint();
    }
    repaint();
}

void PairOfModKnobs::initialize()
{
    for (auto& slot : slots)
        slot.reset();
}

void PairOfModKnobs::paint (juce::Graphics& g) { g.fillAll (bgColor); }

void PairOfModKnobs::resized()
{
    // The slots are square, as wide as the strip minus a one-pixel border on each side.
    const int side = juce::jmax (getWidth() - 2, 0);
    const int height = juce::jmax (getHeight() - 2, 0);
    // A strip wider than half its height leaves a negative free height: the slots
    // keep their side and reach past the strip's top.
    const int free = height - 2 * side;
    // A third of the free height goes between the slots and the rest is split above and below.
    // Example: a 22 × 102 strip gives side 20, free 60 and gap 19. The slots sit at y = 21 and y =
    // 60, leaving 21 pixels below.
    const int gap = (int) ((float) free * 0.33f);
    const int y = 1 + (free - gap) / 2;
    slots[0].setBounds (1, y, side, side);
    slots[1].setBounds (1, y + side + gap, side, side);
}
