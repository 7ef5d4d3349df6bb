#pragma once

#include "QoCLAF_Base.h"

/** Tab bars: measures and draws tab buttons and the strip behind the front tab. */
class QoCLAF_TabbedComp : public QoCLAF_Base
{
public:
    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>& textArea,
                                                           juce::Component& extraComponent) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    static void createTabTextLayout (const juce::TabBarButton&, float length, float depth, juce::Colour, juce::TextLayout&);

    // Preferred width of a tab whose trimmed text measures textWidth in a plain font of
    // 0.6 x the depth, with extra components adding `extra`.
    static int bestWidthFor (float textWidth, int extra, int tabDepth);
};
