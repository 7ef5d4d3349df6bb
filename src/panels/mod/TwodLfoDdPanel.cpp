/*
 * Builds the X and Y output rows of a two-dimensional LFO, each a centred caption followed by its
 * drag handle. The constructor styles the captions with the shared label look. resized stacks the
 * two rows and centres them vertically.
 */
#include "panels/mod/TwodLfoDdPanel.h"

#include "panels/mod/ModPanelWidgets.h"

TwodLfoDdPanel::TwodLfoDdPanel()
    : xHandle ({}, juce::Colour (0xffb0b0b0), colorTheme->unitBodyColor), yHandle ({}, juce::Colour (0xffb0b0b0), colorTheme->unitBodyColor)
{
    // The same caption setup runs for both labels; only the text differs.
    for (auto [label, name] : { std::pair<juce::Label*, const char*> { &xLabel, "X" }, { &yLabel, "Y" } })
    {
        ModPanelWidgets::setUpCaption (*label, name, 0.71f, "Regular", *colorTheme, labelLook.get(), juce::Justification::centred);
        addAndMakeVisible (label);
    }
    addAndMakeVisible (xHandle);
    addAndMakeVisible (yHandle);
}

TwodLfoDdPanel::~TwodLfoDdPanel()
{
    // Detaches the shared caption look from both labels before they are destroyed.
    xLabel.setLookAndFeel (nullptr);
    yLabel.setLookAndFeel (nullptr);
}

void TwodLfoDdPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void TwodLfoDdPanel::resized()
{
    // Example for w = 200, h = 52: H = 50, t = 1, rh = 22, e = 2, left = 4, W = 195, rg = 9, lw =
    // 64, k = 1, first = 0. The handles then sit at x = 71, with width 126 and height 18, on rows
    // starting at 0 and 31.
    const int x = 0, y = 0, w = getWidth(), h = getHeight();
    const int H = juce::jmax (h - 2, 0);
    const int t = juce::jmin (H, 1);
    const int rh = (int) (0.45f * (float) (H - t));
    const int e = juce::jlimit (1, 8, (int) (0.1f * (float) rh));
    const int left = juce::jmin (x + juce::jlimit (1, 8, (int) (0.02f * (float) w)), x + w - 1);
    const int W = x + w - 1 - left;
    const int rg = (int) (0.05f * (float) W);
    const int lw = juce::jmin ((int) (0.33f * (float) W), W);
    // k is a one-pixel gap between caption and handle. Because lw never exceeds W, k is 0 when the
    // caption takes all of W.
    const int k = W - lw > 0 ? 1 : W - lw;
    const int first = y + 1 + t + (H - t - 2 * rh - rg) / 2;

    const std::tuple<juce::Label&, DdItem&, int> rows[] { { xLabel, xHandle, first }, { yLabel, yHandle, first + rh + rg } };
    for (const auto& [label, handle, rowTop] : rows)
    {
        label.setBounds (left, rowTop, lw, rh);
        handle.setBounds (left + lw + k + e, rowTop + e, juce::jmax (W - lw - k - 2 * e, 0), juce::jmax (rh - 2 * e, 0));
    }
}
