#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "panels/filter/Filter_SvfCtrlPanel.h"
#include "panels/filter/Filter_SvfDispPanel.h"
#include "panels/filter/SvfDispBgPanel.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <optional>

class FilterEngineData;
class QoParamAttacher;

/** The page of filter type "SVF": cutoff, resonance, morph and drive under the live
    response, smoothing and stereo offset on the right, and the drive position and
    offset range in the option column on the left. Values are host parameters; the
    knobs' modulation slots live in the "filtermain" tree. */
class Filter_SvfPanel : public QoGuiBase
{
public:
    Filter_SvfPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterTree, QoParamAttacher& attacher,
                     FilterEngineData& data);
    ~Filter_SvfPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher);
    // Missing properties load as the knobs' defaults; every slot is cleared.
    void loadStateFromVt (juce::ValueTree state);
    void initall();
    void updateDisp();
    void checkModListenerState();
    // A press on the display moves cutoff and resonance in one gesture each, held until the
    // release: the host sees one edit, and one Undo takes the whole drag back.
    void beginCfResoGesture();
    void endCfResoGesture();
    // Sets both inside the display's gesture, or inside a gesture of its own.
    void setCfReso (std::pair<float, float> cutoffReso);

    void enablementChanged() override;
    void resized() override;

    enum Knob
    {
        cutoff,
        reso,
        morph,
        drive,
        offset,
        smooth,
        numKnobs
    };

    // Caption, head of the IDs, default and tooltip of each knob, by Knob.
    struct KnobSpec
    {
        const char* caption;
        const char* head;
        float defaultValue;
        const char* tooltip;
    };
    static const KnobSpec knobSpecs[numKnobs];

    SvfDispBgPanel grid;
    Filter_SvfDispPanel display;
    Filter_SvfCtrlPanel ctrlPanel;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (2), QoModulatableKnob (2), QoModulatableKnob (2),
                                                    QoModulatableKnob (2), QoModulatableKnob (2), QoModulatableKnob (2) };
    juce::DrawablePath plate, plateOutline;

private:
    std::optional<juce::Slider::ScopedDragNotification> cutoffGesture, resoGesture;

    void setUpKnob (QoModulatableKnob& knob, const KnobSpec& spec);

    juce::SharedResourcePointer<QoCLAF_NormKnob> normKnobLook;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfPanel)
};
