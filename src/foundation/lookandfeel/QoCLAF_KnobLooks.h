#pragma once

#include "KnobPathHelper.h"

/** Where a knob's dial sits in its slider's local bounds. */
struct QoKnobGeometry
{
    float cx = 0, cy = 0, radius = 0;
};

/** Shared steps of the parameter-knob looks: modulation rings, name text, hover frame,
    centre mark and labels. The working paths are members so a paint reuses their storage. */
class QoCLAF_KnobBase : public QoCLAF_Base
{
public:
    // The value angle for a slider position (0 .. 1) in the given rotary range.
    static float valueAngle (float sliderPos, float startAngle, float endAngle);

protected:
    struct RingStyle
    {
        float radius1, radius2, strokeWidth, darken, brighten;
    };

    static bool isActive (const juce::Slider&);
    static bool isHover (const juce::Slider&);

    void fillArc (juce::Graphics&, float cx, float cy, float r, float from, float to, float strokeWidth, juce::Colour);
    void drawModRings (juce::Graphics&, const juce::Slider&, const QoKnobGeometry&, float theta, const RingStyle&);
    void drawNameText (juce::Graphics&, const juce::Slider&, float defaultFontSize);
    void drawCentreLabels (juce::Graphics&, const juce::Slider&, juce::Rectangle<float> band, const juce::String& fontFace,
                           float factor, float lrFactor, bool allowLeftRight);
    void fillHoverFrame (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);
    void fillCentreMark (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);
    void fillPointer (juce::Graphics&, const QoKnobGeometry&, float theta, juce::Rectangle<float> shape, float corner,
                      juce::Colour fill, juce::Colour outline, bool stroke);

    juce::SharedResourcePointer<KnobPathHelper> pathHelper;
    juce::Path arcPath, strokePath;
};

/** The standard parameter knob: dark track rings, a gradient dial and a light pointer. */
class QoCLAF_NormKnob : public QoCLAF_KnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    static QoKnobGeometry geometry (float W, float H);

    float dialRadius = 0.0f;

protected:
    // The flat knob differs only in its fill, track colour, thumb, face and pointer.
    void drawNormalStyle (juce::Graphics&, int width, float sliderPos, float startAngle, float endAngle, juce::Slider&,
                          bool flat);
};

/** Flat variant: translucent disc, a dot in the centre and a plain pointer. */
class QoCLAF_FlatKnob : public QoCLAF_NormKnob
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};

/** Macro knob: thin outline track and a dark dial with a grey gradient. */
class QoCLAF_MacroKnob : public QoCLAF_KnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    static QoKnobGeometry geometry (float W, float H);

protected:
    struct Style
    {
        bool fillBackground;
        juce::uint32 faceColour, pointerOutline;
        float pointerHeight, labelX, labelTop, labelBottom;
    };
    void drawMacroStyle (juce::Graphics&, float sliderPos, float startAngle, float endAngle, juce::Slider&, const Style&);
};

/** The master In/Out knobs: the macro knob with a darker dial and no background fill. */
class QoCLAF_MasterKnob : public QoCLAF_MacroKnob
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};

/** The three-band-pass knobs: thin track, a dot on the rim and the value in the middle. */
class QoCLAF_BpKnob : public QoCLAF_KnobBase
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    static QoKnobGeometry geometry (float W, float H);
    static juce::Rectangle<float> nameArea (float W, float H);
    static juce::Rectangle<int> valueArea (float W, float H);
};

/** The amount dial of one modulation slot: a ring segment for the amount and the
    source's label, or the modulation-target icon when no source is set. */
class QoCLAF_ModKnob : public QoCLAF_KnobBase
{
public:
    QoCLAF_ModKnob();
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    // The closed amount segment for a slider position and polarity in the square centred on `centre`.
    static juce::Path amountSegment (juce::Point<float> centre, float side, float sliderPos, float startAngle,
                                     float endAngle, bool bipolar, bool negative);

private:
    const juce::Path& modTargetIcon;
};
