#pragma once

#include "QoCLAF_Base.h"
#include "QoStepShapePaths.h"

/** The gate sequencer's step-size menu: the current text and a small arrow in the
    lower-right corner. */
class QoCLAF_GateSeqSizeMenu : public QoCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // Point height of the box's text: "fontsize" of the height, smaller for texts
    // longer than one character.
    static int textPointHeight (const juce::ComboBox&);
};

/** The step-shape menus: a picture of the selected shape next to a drop-down triangle;
    the item text itself is never shown. */
class QoCLAF_StepShapeMenu : public QoCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    QoStepShapePaths shapes;
};
