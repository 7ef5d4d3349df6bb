#include "EditorHostFixture.h"
#include "support/IgnoreXErrors.h"
#include "widgets/controls/FxFilterDispPanel.h"

#include <gtest/gtest.h>

namespace
{
struct FilterDisplay : ::testing::Test
{
    FilterDisplay()
    {
        ignoreXErrors();
        window.setBounds (0, 0, 300, 200);
    }

    std::unique_ptr<FxFilterDispPanel> show (int kind, int w, int h)
    {
        auto display = std::make_unique<FxFilterDispPanel> (kind, fxData);
        window.addAndMakeVisible (*display);
        display->setBounds (0, 0, w, h);
        if (! window.isOnDesktop())
            window.addToDesktop (0);
        window.setVisible (true);
        return display;
    }

    void setCoefs (FxDisplayCoefs& target, std::atomic<bool>& valid, std::array<float, 6> c)
    {
        for (size_t i = 0; i < c.size(); ++i)
            target[i] = c[i];
        valid = true;
    }

    juce::UndoManager undo;
    FxDataHandler fxData { undo };
    juce::Component window;
};
} // namespace

TEST_F (FilterDisplay, aFlatResponseSitsAtItsZeroLineForEachKind)
{
    struct Case
    {
        int kind;
        float lineShare; // of the inner height
    };
    for (const auto& c : { Case { FxFilterDispPanel::biquad, 0.5f }, Case { FxFilterDispPanel::ladder, 0.5f }, Case { FxFilterDispPanel::filterDelay, 0.3f } })
    {
        setCoefs (fxData.biquadData.displayCoefs, fxData.biquadData.displayCoefsValid, { 1, 0, 0, 1, 0, 0 });
        setCoefs (fxData.ladderData.displayCoefs, fxData.ladderData.displayCoefsValid, { 1, 0, 0, 1, 0, 0 });
        setCoefs (fxData.filterDlData.displayCoefs, fxData.filterDlData.displayCoefsValid, { 1, 0, 0, 1, 0, 0 });
        auto display = show (c.kind, 202, 102);
        EXPECT_TRUE (pumpUntil ([&] { return ! display->getCurvePath().isEmpty(); })) << c.kind;
        const auto bounds = display->getCurvePath().getBounds();
        EXPECT_NEAR (bounds.getY(), c.lineShare * 100.0f, 0.01f) << c.kind;
        EXPECT_NEAR (bounds.getHeight(), 0.0f, 0.01f) << c.kind;
        EXPECT_NEAR (bounds.getWidth(), 200.0f, 0.01f) << c.kind;
        EXPECT_NEAR (display->getLineThickness(), 2.0f, 1.0e-6f);
    }
}

TEST_F (FilterDisplay, magnitudesMapOntoTheAxisAndNothingBelowMinus24dBIsVisible)
{
    struct Case
    {
        double magnitude;
        float fraction;
    };
    const Case cases[] = {
        { 1.0, 0.41668f },                                                    // 0 dB at half of 1.2 x the height
        { 0.01, 0.941668f },                                                  // below -24 dB: one line under the area
        { 0.0, 0.941668f },                                                   //
        { std::numeric_limits<double>::quiet_NaN(), 0.941668f },              // a damaged curve stays off screen
        { std::numeric_limits<double>::infinity(), 1.0f - 1.69f * 0.58332f }, // a pole on the circle: the top
        { 1.0e6, 1.0f - 1.69f * 0.58332f },                                   // held at the top
    };
    for (const auto& c : cases)
        EXPECT_NEAR (FxFilterDispPanel::heightFraction (FxFilterDispPanel::biquad, c.magnitude), c.fraction, 1.0e-5f) << c.magnitude;
    EXPECT_GT (FxFilterDispPanel::heightFraction (FxFilterDispPanel::biquad, 0.01) * 1.2f, 1.0f);

    // A filter with no a0 yet keeps an empty curve rather than dividing by zero.
    setCoefs (fxData.ladderData.displayCoefs, fxData.ladderData.displayCoefsValid, { 1, 0, 0, 0, 0, 0 });
    auto display = show (FxFilterDispPanel::ladder, 100, 30);
    pumpMessages (250);
    EXPECT_TRUE (display->getCurvePath().isEmpty());
    EXPECT_EQ (display->getLineThickness(), 1.0f) << "a display under 40 pixels draws 1-pixel lines";
}

TEST_F (FilterDisplay, theHandleFollowsTheUnitAndDragsAreClamped)
{
    fxData.biquadData.type = 5; // a bell: the handle's height is the gain
    fxData.biquadData.cutoff.value = 0.25f;
    fxData.biquadData.gain.value = 0.75f;
    fxData.biquadData.q.value = 0.1f;
    auto display = show (FxFilterDispPanel::biquad, 200, 100);
    display->forceToRepaint();
    EXPECT_TRUE (pumpUntil ([&] { return display->getHandlePath().getBounds().getCentre() == juce::Point<float> (50.0f, 25.0f); }));
    EXPECT_EQ (display->getHandlePath().getBounds().getCentre(), juce::Point<float> (50.0f, 25.0f));

    std::vector<std::pair<float, float>> moves;
    display->onHandleMoved = [&] (float f, float second) { moves.emplace_back (f, second); };
    const auto press = [&] (juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto before = moves.size();
        display->mouseDrag (
            { juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, display.get(), display.get(), now, at, now, 1, true });
        // The display reports a drag by a message; the next one would replace an unsent report.
        EXPECT_TRUE (pumpUntil ([&] { return moves.size() > before; })) << at.toString();
    };
    press ({ -40.0f, 300.0f });
    press ({ 100.0f, 25.0f });
    press ({ 900.0f, -5.0f });
    const std::vector<std::pair<float, float>> expected { { 0.0f, 0.0f }, { 0.5f, 0.75f }, { 1.0f, 1.0f } };
    EXPECT_EQ (moves, expected);
}

// A set that describes no filter (an a0 of zero or below the normal range, a value that
// is not finite, or one whose response overflows) keeps the last curve, drawn again at
// the display's size; nothing that is not finite reaches a path.
TEST_F (FilterDisplay, aDegenerateSetKeepsTheLastCurve)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    setCoefs (fxData.biquadData.displayCoefs, fxData.biquadData.displayCoefsValid, { 0.2f, 0.4f, 0.2f, 1.0f, -0.5f, 0.3f });
    auto display = show (FxFilterDispPanel::biquad, 202, 102);
    ASSERT_TRUE (pumpUntil ([&] { return ! display->getCurvePath().isEmpty(); }));
    const auto good = display->getCurvePath().getBounds();
    ASSERT_FALSE (good.isEmpty());

    const std::array<float, 6> degenerate[] {
        { 1, 0, 0, 0, 0, 0 },       { 1, 0, 0, 1.0e-40f, 0, 0 }, { nan, 0, 0, 1, 0, 0 },     { 1, 0, 0, 1, inf, 0 },
        { 1, 0, 0, -inf, 0, 0 },    { 3.0e38f, 3.0e38f, 3.0e38f, 1.0e-30f, 0, 0 },          { 0, 0, 0, 0, 0, 0 },
    };
    for (const auto& set : degenerate)
    {
        setCoefs (fxData.biquadData.displayCoefs, fxData.biquadData.displayCoefsValid, set);
        display->forceToRepaint();
        pumpMessages (150);
        const auto bounds = display->getCurvePath().getBounds();
        EXPECT_EQ (bounds, good) << set[0] << " " << set[3] << " " << set[4];
    }

    // The kept curve follows a new size.
    display->setBounds (0, 0, 102, 52);
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (display->getCurvePath().getBounds().getWidth() - 100.0f) < 0.01f; }));
    const auto resized = display->getCurvePath().getBounds();
    EXPECT_NEAR (resized.getWidth(), 100.0f, 0.01f);
    EXPECT_TRUE (std::isfinite (resized.getY()) && std::isfinite (resized.getBottom()));
    EXPECT_LT (resized.getBottom(), good.getBottom());
}
