#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

#include <atomic>
#include <vector>

class QoRackUnitPanelBase;

/** An equaliser's response over a logarithmic frequency grid (25 Hz at the left edge,
    88.248 of 256 parts per decade): a dark plate, level and frequency rules, accent
    lines at 100 Hz, 1 kHz, 10 kHz and 0 dB, and the curve of the unit's linear
    magnitudes, one sample per 0.013 of the width. The response is copied every 60 ms
    on the message thread, only while the display is showing, enabled and its panel not
    minimised. */
class EqResponseDisplay : public juce::Component, protected juce::MultiTimer
{
public:
    // The look and the level scale of one kind of display: a level of dB draws at the
    // fraction top - (dB + span) * perDb of the height.
    struct Style
    {
        float plateCorner;
        juce::uint32 levelGridColour, frequencyGridColour, accentColour;
        bool bottomEdge;   // a rule along the plate's bottom with the accents
        bool plateOutline; // a thin black outline round the plate
        double top, spanDb, perDb;
    };

    // Where a unit's response lives: written under the lock, then the flag raised.
    struct Response
    {
        std::vector<double>& magnitudes;
        juce::CriticalSection& lock;
        std::atomic<bool>& changed;
    };

    static constexpr int refreshMs = 60, superviseMs = 800;
    static constexpr float sampleStep = 0.013f;
    static constexpr double floorDb = -100.0;

    EqResponseDisplay (const Style&, const QoRackUnitPanelBase& owner, Response);
    ~EqResponseDisplay() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

    // The height fraction of a magnitude; 0, negative and non-finite ones draw at the floor.
    [[nodiscard]] double heightFraction (double magnitude) const;
    [[nodiscard]] const juce::DrawablePath& getCurve() const noexcept { return curve; }
    [[nodiscard]] float getLineWidth() const noexcept { return lineWidth; }
    [[nodiscard]] bool isRefreshing() const { return isTimerRunning (refreshTimer); }

protected:
    enum TimerId
    {
        refreshTimer,
        superviseTimer,
    };

    void timerCallback (int timerId) override;
    // After the curve was rebuilt from a new copy of the response.
    virtual void curveRebuilt() {}

    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    float lineWidth = 1.0f;

private:
    void createBgImg();
    void createPath();

    const Style& style;
    const QoRackUnitPanelBase& owner;
    Response response;
    juce::DrawablePath plate, levelGrid, frequencyGrid, accents, outline, curve;
    juce::Path curvePath;
    std::vector<double> responseCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqResponseDisplay)
};
