/*
 * Lays out the four output toggles of an LFO unit, sets each one up from its row in the unit
 * control table, and binds each to the parameter named by the unit head plus its switch key. The
 * panel listens to every toggle's state value. It calls onBipolarChanged for the bipolar switch
 * and onShapeChanged for the other three.
 */
#include "panels/mod/LfoCtrlButtonPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// Keys are in Switch enum order, so switchKeys[bipolar] is the bipolar switch's key.
constexpr const char* switchKeys[LfoCtrlButtonPanel::numSwitches] { "c0", "d0", "e0", "f0" };

const UnitControl& rowOf (size_t button) { return ModUnitControls::row (ModKind::lfo, switchKeys[button]); }
} // namespace

LfoCtrlButtonPanel::LfoCtrlButtonPanel()
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        addAndMakeVisible (buttons[i]);
        ModPanelWidgets::setUpOptionToggle (buttons[i], rowOf (i), *colorTheme, look.get());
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
        ModPanelWidgets::bindToggle (buttons[i], rowOf (i), unitTree, attacher, head);
}

void LfoCtrlButtonPanel::getButtonStates (std::array<bool, numSwitches>& states) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        states[i] = buttons[i].getToggleState();
}

void LfoCtrlButtonPanel::valueChanged (juce::Value& value)
{
    const bool isBipolar = value.refersToSameSourceAs (buttons[bipolar].getToggleStateValue());
    // An empty callback is skipped.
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
    // Four buttons and three gaps are centred: with w = 200 (a width of 202), bw is 40 and the gap
    // 12, so x = (200 - 160 - 36) / 2 + 1 = 3.
    const int x = (int) ((float) (w - 4 * bw - 3 * gap) * 0.5f) + 1;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (x + (int) i * (bw + gap), 1, bw, h);
}
