#include "panels/mod/LfoCtrlButtonPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "plugin/QoParamAttacher.h"

namespace
{
struct SwitchText
{
    const char* text;
    const char* suffix;
    const char* tooltip;
};

constexpr SwitchText switchTexts[LfoCtrlButtonPanel::numSwitches] {
    { "Bi", "c0", "Bipolar switch, output signal becomes -1 ~ +1 range" },
    { "Phi", "d0", "Invert the waveform" },
    { "Exp", "e0", "Squares the output signal" },
    { "Sat", "f0", "Saturates the output signal" },
};
} // namespace

LfoCtrlButtonPanel::LfoCtrlButtonPanel()
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        addAndMakeVisible (buttons[i]);
        ModPanelWidgets::setUpOptionToggle (buttons[i], switchTexts[i].text, switchTexts[i].tooltip, *colorTheme,
                                            look.get());
        buttons[i].getToggleStateValue().addListener (this);
    }
}

LfoCtrlButtonPanel::~LfoCtrlButtonPanel()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void LfoCtrlButtonPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        juce::Identifier id (head + switchTexts[i].suffix);
        attacher.attachToButton (unitTree, id, false, buttons[i], true);
    }
}

void LfoCtrlButtonPanel::getButtonStates (std::array<bool, numSwitches>& states) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        states[i] = buttons[i].getToggleState();
}

void LfoCtrlButtonPanel::valueChanged (juce::Value& value)
{
    const bool isBipolar = value.refersToSameSourceAs (buttons[bipolar].getToggleStateValue());
    if (auto& callback = isBipolar ? onBipolarChanged : onShapeChanged)
        callback();
}

void LfoCtrlButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void LfoCtrlButtonPanel::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int bw = (int) (0.2f * (float) w), gap = (int) (0.06f * (float) w);
    const int x = (int) ((float) (w - 4 * bw - 3 * gap) * 0.5f) + 1;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (x + (int) i * (bw + gap), 1, bw, h);
}
