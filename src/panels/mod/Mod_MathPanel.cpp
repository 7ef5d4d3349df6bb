/*
 * Builds and lays out one math unit panel: input slots in a column with operators between them,
 * then a separator line, then smoothing and level number boxes side by side. prepareParams binds
 * the slots by index, the operators to head + "f0" and "g0", and the boxes to "h0" and "l0". The
 * power switch enables or disables the controls listed in onoffButtonStateChange. The layout hands
 * out height from top to bottom with a running cursor, so on a short panel the later pieces shrink
 * to zero instead of overflowing.
 */
#include "panels/mod/Mod_MathPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"

Mod_MathPanel::Mod_MathPanel (ModId unit, ModDataHandler& data) : Mod_UnitPanelBase (unit, data)
{
    const auto& theme = *colorTheme;
    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff999999));
    separator.setInterceptsMouseClicks (false, false);
    for (auto& slot : slots)
        addAndMakeVisible (slot);
    for (auto& op : operators)
        addAndMakeVisible (op);

    for (auto* label : { &smoothLabel, &levelLabel })
    {
        addAndMakeVisible (label);
        label->setLookAndFeel (&labelLook.get());
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, theme.labelTextColor);
        label->getProperties().set (QoPropKey::fontSize, 0.88);
        label->getProperties().set (QoPropKey::fontFace, "Medium");
    }
    smoothLabel.setText (control ("h0").caption, juce::dontSendNotification);
    levelLabel.setText (control ("l0").caption, juce::dontSendNotification);

    const std::pair<juce::Slider*, const char*> boxes[] { { &smoothBox, "Smooth" }, { &levelBox, "Level" } };
    for (const auto& [box, name] : boxes)
    {
        addAndMakeVisible (*box);
        box->setName (name);
        box->setLookAndFeel (&numboxLook.get());
        box->getProperties().set (QoPropKey::fontSize, 0.75);
        box->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        box->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The arc runs from 1.25π to 2.75π (a 1.5π sweep), and the value stops at the ends.
        box->setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        // Sensitivity 1, threshold 1 and the theme's offset; ctrl+alt switches between velocity
        // and plain dragging.
        box->setVelocityModeParameters (
            1.0, 1, theme.knobVelocityOffset, true,
            (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
        box->setColour (juce::Slider::textBoxBackgroundColourId, theme.displayBgColor);
        box->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
        box->setColour (juce::Slider::thumbColourId, theme.mathColor.brighter (0.5f).withAlpha (0.1f));
    }
    smoothBox.setTooltip (control ("h0").tooltip);
    levelBox.setTooltip (control ("l0").tooltip);
}

Mod_MathPanel::~Mod_MathPanel()
{
    // The looks are cleared before the controls that use them are destroyed.
    for (auto* label : { &smoothLabel, &levelLabel })
        label->setLookAndFeel (nullptr);
    smoothBox.setLookAndFeel (nullptr);
    levelBox.setLookAndFeel (nullptr);
}

void Mod_MathPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    for (size_t k = 0; k < slots.size(); ++k)
        slots[k].prepareParams (unitTree, paramAttacher, head, (int) k);
    operators[0].prepareParams (unitTree, paramAttacher, head + "f0");
    operators[1].prepareParams (unitTree, paramAttacher, head + "g0");

    attachSlider (smoothBox, "h0");
    attachSlider (levelBox, "l0");
}

void Mod_MathPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &smoothBox, &levelBox, &slots[0], &slots[1],
                                                                        &slots[2], &operators[0], &operators[1],
                                                                        &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_MathPanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
        return;

    const auto inner = getBodyInsideMargin (0.035f);
    const int left = inner.getX(), width = inner.getWidth(), top = inner.getY(), height = inner.getHeight();
    const int bottom = inner.getBottom();

    // Slots are inset by a + b on each side and operators by c. A width of 200 gives slotX left +
    // 18 and slotW 164, opX left + 16 and opW 168.
    const int a = (int) (0.06f * (float) width);
    const int w1 = juce::jmax (width - 2 * a, 0);
    const int b = (int) (0.035f * (float) w1);
    const int slotX = left + a + b, slotW = juce::jmax (w1 - 2 * b, 0);
    const int c = (int) (0.08f * (float) width);
    const int opX = left + c, opW = juce::jmax (width - 2 * c, 0);

    // Each piece taken from the remaining height is limited to it.
    int y = top;
    auto take = [&y, bottom] (int length)
    {
        // Clamped to the height left, so a piece past the bottom gets 0 and the cursor stops
        // there.
        const int piece = juce::jlimit (0, juce::jmax (bottom - y, 0), length);
        const int start = y;
        y += piece;
        return std::pair<int, int> { start, piece };
    };

    // A height of 300 gives slots of 45, gaps of 9 and operators of 28. Three slots with their
    // gaps take 236.
    const int s = juce::jmin ((int) (0.15f * (float) height), height);
    const int g = (int) (0.2f * (float) s), o = (int) (0.63f * (float) s);
    for (size_t k = 0; k < slots.size(); ++k)
    {
        const auto [slotY, slotH] = take (s);
        slots[k].setBounds (slotX, slotY, slotW, slotH);
        take (g);
        if (k < operators.size())
        {
            const auto [opY, opH] = take (o);
            operators[k].setBounds (opX, opY, opW, opH);
            take (g);
        }
    }

    // Drawn where the cursor stands after the last gap; take (1) then reserves its pixel.
    juce::Path line;
    line.addRectangle ((float) left, (float) y, (float) width, 1.0f);
    separator.setPath (line);
    take (1);

    // The lower section takes 93% of what is left, aligned to the bottom. With 63 left and a width
    // of 200: hb 58, lh 20, q 3, p 3, box height 29, and both halves 94 wide, the right one
    // starting at left + 106.
    const int r = bottom - y;
    const int hb = juce::jmin ((int) (0.93f * (float) r), r);
    const int sectionTop = bottom - hb;
    const int lw = juce::jmin ((int) (0.47f * (float) width), width);
    // The right half is no wider than the left, so the two boxes match.
    const int rw = juce::jmin (width - lw, lw);
    const int rightX = left + width - rw;
    const int lh = juce::jmin ((int) (0.36f * (float) hb), hb);
    const int q = (int) (0.1f * (float) (hb - lh));
    const int p = juce::jlimit (1, 8, q);
    const int bh = juce::jmax (juce::jmax (hb - lh - 2 * p, 0) - q, 0);
    const int boxTop = sectionTop + lh + p;

    smoothLabel.setBounds (left, sectionTop, lw, lh);
    smoothBox.setBounds (left + 1, boxTop, juce::jmax (lw - 2, 0), bh);
    levelLabel.setBounds (rightX, sectionTop, rw, lh);
    levelBox.setBounds (rightX + 1, boxTop, juce::jmax (rw - 2, 0), bh);
}
