/*
 * Declares the shared theme: many colours and four numbers, all set once in the constructor.
 * Members are initialised in declaration order, so a colour derived from another must be declared
 * after its source.
 */
#pragma once

#include <JuceHeader.h>

/** The editor's one colour theme: read-only after construction and shared by every
    panel through juce::SharedResourcePointer<QoVantor_ColorTheme>. */
struct QoVantor_ColorTheme
{
    QoVantor_ColorTheme();

    juce::Colour mainBgColor;
    juce::Colour rackBgColor;
    // Derived from rackBgColor in the initialiser list, so it must stay declared after it.
    juce::Colour rackBgBrightColor;
    juce::Colour filterAccentColor;
    // Declared before unitBodyColor, which it derives from, so the constructor assigns it in its
    // body rather than in the initialiser list.
    juce::Colour filterLabelBgColor;
    // Source of unitHeaderColor, the selector colours, fxBodyColor and several darker shades.
    // Every field that reads it in an initialiser must be declared below it.
    juce::Colour unitBodyColor;
    juce::Colour unitHeaderColor;
    juce::Colour displayBgColor;
    juce::Colour unitTitleTextColor;
    juce::Colour unitButtonOnColor;
    juce::Colour unitButtonColor;
    juce::Colour unitButtonTextOnColor;
    juce::Colour unitButtonTextOffColor;
    juce::Colour modSlotOutlineColor;
    juce::Colour knobTextBoxBgColor;
    juce::Colour labelTextColor;
    juce::Colour selectorOnColor;
    juce::Colour selectorColor;
    juce::Colour selectorTextOnColor;
    juce::Colour selectorTextOffColor;
    juce::Colour filterKnobTextColor;
    juce::Colour filterKnobThumbColor;
    juce::Colour filterKnobTextBoxBgColor;
    juce::Colour filterModSlotOutlineColor;
    juce::Colour rackBgRaisedColor;

    // one colour per modulator kind
    juce::Colour lfoColor;
    juce::Colour twodLfoColor;
    juce::Colour rndColor;
    juce::Colour envfColor;
    juce::Colour xyColor;
    juce::Colour stepSeqColor;
    juce::Colour shaperColor;
    juce::Colour macroColor;
    juce::Colour gateSeqColor;
    juce::Colour mathColor;

    juce::Colour knobThumbBaseColor;
    juce::Colour fxHeaderColor;
    juce::Colour fxBodyColor;
    juce::Colour timeFxAccentColor;

    double knobVelocityOffset;
    double ratio2;
    double ratio3;
    double ratio4;

    JUCE_DECLARE_NON_COPYABLE (QoVantor_ColorTheme)
};
