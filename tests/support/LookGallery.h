#pragma once

#include <JuceHeader.h>

// A test fixture that places every look of the family on real widgets, one row per
// look, at a few sizes and in the states normal, hover, on, disabled and bipolar.
// The gallery test writes it to PNG files; the benchmark paints it at 200 %.
class LookGallery : public juce::Component
{
public:
    // One row per look, plus one of all icons.
    static constexpr int numRows = 58;

    LookGallery();
    ~LookGallery() override;

    int getNumRows() const;
    juce::Component& getRow (int index);
    juce::String getRowName (int index) const;

    // The whole gallery (or one row) drawn into an image at the given scale.
    static juce::Image render (juce::Component&, float scale);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
