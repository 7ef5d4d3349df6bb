#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

/** What the 3BP's LFO and envelope-follower columns share: a vertical title with a
    separator line right of it, captions and number-box knobs of one style, and the
    value texts of their knobs. */
class Filter_ResoCtrlPanelBase : public QoGuiBase
{
public:
    ~Filter_ResoCtrlPanelBase() override;

    // floor (100 v): 0.3 shows "30".
    static juce::String plainText (double v);
    // 0 is "-100%", 0.5 "0%", 1 "+100%".
    static juce::String signedPercentText (double v);
    // -24 dB to +24 dB in tenths; 0.5 is "0 dB".
    static juce::String decibelText (double v);

    // The 3BP setting "A2_" + letter + "0" of a stored state; a missing one reads as
    // the control's default, never as 0.
    static float storedValue (const juce::ValueTree& state, char letter);
    // The default of the 3BP setting "A2_" + letter + "0".
    static float defaultOf (char letter);

    juce::Label title;
    juce::DrawablePath separator;

protected:
    Filter_ResoCtrlPanelBase (const juce::String& titleText, float captionFontSize);

    void setUpLabel (juce::Label& label, const juce::String& text);
    void setUpKnob (QoModulatableKnob& knob, const juce::String& name, const juce::String& tooltip);

    // Lays out the title and the separator; returns the content's left edge and the
    // width left right of the separator (rest - l).
    struct Content
    {
        int x, width;
    };
    Content layoutTitle();

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> verticalLabelLook;
    const float captionFontSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoCtrlPanelBase)
};
