#pragma once

#include "foundation/QoVantor_ColorTheme.h"

/** Base of every editor panel and most custom controls: a component holding the shared
    colour theme, plus the hooks through which call-out windows and unit presets report
    back to the panel that opened them. */
class QoGuiBase : public juce::Component
{
public:
    QoGuiBase() = default;

    // A window this panel opened in a juce::CallOutBox reports the index of its clicked button.
    virtual void calloutBoxButtonIsClicked (int buttonIndex);

    // Called after this panel loaded a unit preset from its panel menu.
    virtual void localPresetIsChanged();

protected:
    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoGuiBase)
};
