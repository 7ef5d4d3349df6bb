/*
 * Declares the store of waveform pictures for the wave selectors. It holds two fixed tables of
 * paths, one of eight wave icons and one of thirteen slider wave icons. It also keeps an int-keyed
 * map of plain function pointers that build a shape from a value and a box. Paths are read out by
 * index through the getters. The non-static draw members take a line thickness, and the static
 * make members each fit the SliderShapeBuilder pointer type.
 */
#pragma once

#include <JuceHeader.h>

/** The waveform pictures of the wave selectors, built once per process in a 100 x 100
    design box (y down) and only copied out afterwards. The base line of every wave is
    at 0.93 h and its top at 0.2 h. */
class LfoWavePath
{
public:
    using SliderShapeBuilder = void (*) (juce::Path& out, const float& value, juce::Rectangle<float>& box);

    // Fixes the size of waveIcons, so valid getWavePath indices run from 0 to 7.
    static constexpr int numWaveIcons = 8;
    // Fixes the size of sliderWaveIcons at thirteen entries, one more than the eight wave icons
    // plus four.
    static constexpr int numSliderWaveIcons = 13;

    LfoWavePath();

    void createWaveformPath();

    // An index outside the table gives an empty path.
    juce::Path getWavePath (int index) const;
    juce::Path getSLfoWavePath (int index) const;
    // The box is passed by non-const reference, so the caller's rectangle must be an lvalue that
    // outlives the call.
    juce::Path getPathForWaveSlider (int index, float value, juce::Rectangle<float>& box) const;

    // These builders are non-static and take the thickness by reference, so unlike the make
    // members their addresses cannot be stored as SliderShapeBuilder.
    void drawSinPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawSinRevPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawTriPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawTriRevPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawHypTriPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawExpLogPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawUpPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawUpCurve1Path (juce::Path&, juce::Rectangle<float>&, float&);
    void drawUpCurve2Path (juce::Path&, juce::Rectangle<float>&, float&);
    void drawDownPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawDownCurve1Path (juce::Path&, juce::Rectangle<float>&, float&);
    void drawDownCurve2Path (juce::Path&, juce::Rectangle<float>&, float&);
    void drawUpDownCurv (juce::Path&, juce::Rectangle<float>&, float&);
    void drawUpDownLin (juce::Path&, juce::Rectangle<float>&, float&);
    void drawDownUpLin (juce::Path&, juce::Rectangle<float>&, float&);
    void drawRectUpPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawRectDownPath (juce::Path&, juce::Rectangle<float>&, float&);
    void draw3StepsPath (juce::Path&, juce::Rectangle<float>&, float&);
    void draw4StepsPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawBiasPath (juce::Path&, juce::Rectangle<float>&, float&);
    void drawRandomPath (juce::Path&, juce::Rectangle<float>&, float& lineThickness);

    // Each static make member has exactly the SliderShapeBuilder signature, so its address can be
    // stored in sliderShapeBuilders without a cast.
    static void makeSinSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeSinRevSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeTriSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeTriRevSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeUpSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeDownSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeUpC1Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeUpC2Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeUpC3Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeDownC1Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeDownC2Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeDownC3Slider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeUpDownSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeDownUpSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeRectUpSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeRectDownSlider (juce::Path&, const float&, juce::Rectangle<float>&);
    static void makeBiasSlider (juce::Path&, const float&, juce::Rectangle<float>&);

private:
    std::array<juce::Path, numWaveIcons> waveIcons;
    std::array<juce::Path, numSliderWaveIcons> sliderWaveIcons;
    // Ordered map from an int key to a free builder function; each key holds at most one builder.
    std::map<int, SliderShapeBuilder> sliderShapeBuilders;

    // Copying is disabled, so the path tables are never duplicated and an instance must be shared
    // by reference or pointer.
    JUCE_DECLARE_NON_COPYABLE (LfoWavePath)
};
