#pragma once

#include "dsp/Scurve.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "widgets/controls/FxKnob.h"
#include "widgets/controls/FxModKnob.h"
#include "widgets/controls/QoSliderParamAttachment.h"

class QoParamAttacher;

/** A parameter knob: the main slider bound to the parameter's value and one to
    three modulation slots for the same parameter. It publishes each slot's
    shaped depth, ring colour and source polarity as properties of the main
    slider for the knob looks. */
class QoModulatableKnob : public QoGuiBase
{
public:
    explicit QoModulatableKnob (int numModKnobs);
    ~QoModulatableKnob() override;

    // Main slider on the host parameter id + "0"; slots on tree properties with
    // the head id.
    void prepareParams (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, QoParamAttacher& attacher,
                        juce::String id);
    // The same, and the main slider remembers its parameter id.
    void setAttachments (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, QoParamAttacher& attacher,
                         juce::String id);
    // Main slider on the tree property id + "0"; slots on modHead, or id when
    // modHead is empty.
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id, float defaultValue,
                        juce::NormalisableRange<double> range, juce::String modHead);

    void initKnobUnit (float value);
    // 0 the main slider; 2j + 1 the amount and 2j + 2 the source of slot j; other
    // indices do nothing.
    void setKnobVal (int index, float value);
    void setValues (std::array<double, 5>& values);
    void getModKnobState (std::array<double, 4>& state);

    void setModValProp (int slot, double amount);
    void setModTrackColor (int slot, juce::Colour colour, int polarity);

    void makeNumbox();
    void setTextColor (juce::Colour);
    void setBgColor (juce::Colour);
    void setTrkBgColor (juce::Colour);
    void setPopupDispState (bool on);

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    FxKnob knob;
    float modKnobRatio = 0.25f;
    int modKnobPlacement = 0; // 0: slots below the knob; otherwise at its right
    bool bigSlotLayout = false;
    std::array<FxModKnob, 3> modKnobs;

private:
    void setMainValue (double value);
    void bindSlots (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& head);
    void layoutSmallSlots();
    void layoutBigSlots();
    // Slots 0 .. numModKnobs - 1, at most the count of value pairs the caller
    // holds.
    [[nodiscard]] int activeSlots (int limit) const { return juce::jmin (numModKnobs, limit); }

    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<Scurve> scurve;
    double velocityOffset = 0.033;
    int numModKnobs;
    juce::Colour bgColor { 0xff202020 };
    std::unique_ptr<QoSliderParamAttachment> knobAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoModulatableKnob)
};
