#pragma once

#include "LfoWavePath.h"
#include "QoButtonLook.h"
#include "QoStepShapePaths.h"

/** One cell of the gate sequencer's grid: a filled disc. */
class QoCLAF_GridButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    static float discMargin (float height);
};

/** The step-shape selector: the shape whose number is the button text. */
class QoCLAF_ShapeButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

private:
    QoStepShapePaths shapes;
};

/** Filter-response icons chosen by the text "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI". */
class QoCLAF_FilterModeButton : public QoCLAF_Base
{
public:
    QoCLAF_FilterModeButton();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    static float thicknessFor (int height);
    const juce::Path* responseFor (const juce::String& text) const;

private:
    float thickness = 1.0f;
    std::array<juce::Path, 7> responses;
};

/** The rising ramp, mirrored for the text "Down". */
class QoCLAF_BbpWaveformButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

private:
    juce::SharedResourcePointer<LfoWavePath> wavePath;
    float thickness = 1.0f;
};

/** Rotation direction: the rotation arrow, mirrored for the text "1". */
class QoCLAF_RotDirButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

/** Running direction: a zig-zag arrow. */
class QoCLAF_GateSeqDirButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** Serial and parallel routing of two filters; off shows serial active, on parallel. */
class QoCLAF_FiltRouteButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;

    juce::Colour f1Colour { 0xff00a960 };
    juce::Colour f2Colour { 0xff2cb4ad };
};
