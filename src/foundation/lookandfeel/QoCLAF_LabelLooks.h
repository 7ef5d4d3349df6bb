#pragma once

#include "QoCLAF_Base.h"

/** The caption of most panels: fitted text in "fontface" at "fontsize" x the height,
    nothing behind it, dimmed when disabled. */
class QoCLAF_Label : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** A caption on a "bgcolor" plate with an optional grey outline; its text vanishes when disabled. */
class QoCLAF_Label2 : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

class QoCLAF_MenuLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Text that reads upwards along a panel edge; its font follows the label's width. */
class QoCLAF_VerticalLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** An icon chosen by the label text ("Up", "Down", "Duck") on a "bgcolor" plate. */
class QoCLAF_SvgLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

class QoCLAF_InfoSvgLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

class QoCLAF_TooltipLabel : public QoCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
};
