#include "panels/mod/SahCtrlButtonPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "plugin/QoParamAttacher.h"

SahCtrlButtonPanel::SahCtrlButtonPanel()
{
    addAndMakeVisible (bipolarButton);
    ModPanelWidgets::setUpOptionToggle (bipolarButton, "Bi", "Bipolar switch, output signal becomes -1 ~ +1 range",
                                        *colorTheme, look.get());
    addAndMakeVisible (linearButton);
    ModPanelWidgets::setUpOptionToggle (linearButton, "Lin", "Linear interpolation between points", *colorTheme,
                                        look.get());
}

SahCtrlButtonPanel::~SahCtrlButtonPanel()
{
    bipolarButton.setLookAndFeel (nullptr);
    linearButton.setLookAndFeel (nullptr);
}

void SahCtrlButtonPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    juce::Identifier bipolarId (head + "c0"), linearId (head + "d0");
    attacher.attachToButton (unitTree, bipolarId, false, bipolarButton, true);
    attacher.attachToButton (unitTree, linearId, false, linearButton, true);
}

void SahCtrlButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void SahCtrlButtonPanel::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int bw = (int) (0.33f * (float) w), gap = (int) (0.2f * (float) w);
    const int x0 = 1 + (int) ((float) (w - 2 * bw - gap) * 0.5f);
    bipolarButton.setBounds (x0, 1, bw, h);
    linearButton.setBounds (x0 + bw + gap, 1, bw, h);
}
