/*
 * Builds and lays out the main filter zone. The top strip holds a power toggle, a type selector
 * and a mix group. Below it is a tab container whose first two pages are the SVF and resonator
 * panels, with the pan/level column on the right. The type selector chooses which tab shows, and
 * the power toggle enables or disables the other children. Both handlers also run once from a
 * delayed call after construction, so the first page and the enabled state follow the restored
 * parameter values.
 */
#include "panels/filter/Filter_MainPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"

#include <cmath>

namespace
{
// Long enough for the attachments to settle after the editor opens.
constexpr int settleDelayMs = 200;
// This is the highest tab index: six tabs, numbered 0 to 5.
constexpr int maxTab = 5;
} // namespace

Filter_MainPanel::Filter_MainPanel (juce::AudioProcessorValueTreeState& state, juce::ValueTree filterMainTree,
                                    QoParamAttacher& attacher, FilterEngineData& data)
    : panLevPanel (filterMainTree), svfPanel (state, filterMainTree, attacher, data),
      bp3Panel (state, filterMainTree, attacher, data), apvts (state)
{
    addAndMakeVisible (typeButton);
    typeButton.setAttachment (apvts, "A0_e0");
    typeButton.onIndexChanged = [this] { filterModeChanged(); };

    addAndMakeVisible (panLevPanel);
    panLevPanel.setAttachment (apvts, attacher);

    setUpPowerButton();
    setUpMix();
    mixKnob.setAttachments (apvts, filterMainTree, attacher, "A0_f");
    // Set after binding, so it wins over the attachment's text.
    mixKnob.knob.textFromValueFunction = [] (double v) { return juce::String ((int) std::nearbyint (v * 100.0)) + " %"; };
    // updateText renders the current value with the new function; a value of 0.456 shows as "46
    // %".
    mixKnob.knob.updateText();

    tabs.setOutline (0);
    // The false flag means the tabs do not delete their pages, because the panels are members of
    // this class and are destroyed with it.
    tabs.addTab ("SVF", juce::Colours::transparentBlack, &svfPanel, false);
    tabs.addTab ("Reso", juce::Colours::transparentBlack, &bp3Panel, false);
    for (auto* name : { "Dual", "Xover", "Formant", "Resonator" })
        tabs.addTab (name, juce::Colours::transparentBlack, nullptr, false);
    // A tab bar depth of 0 hides the bar, so only the type selector switches pages.
    tabs.setTabBarDepth (0);
    addAndMakeVisible (tabs);

    juce::Component::SafePointer<Filter_MainPanel> safeThis (this);
    // The SafePointer becomes null if the panel is destroyed before the delay ends, and the
    // callback then does nothing.
    juce::Timer::callAfterDelay (settleDelayMs, [safeThis]
    {
        if (safeThis != nullptr)
        {
            safeThis->filterModeChanged();
            safeThis->onoffButtonStateChange();
        }
    });
}

Filter_MainPanel::~Filter_MainPanel()
{
    // svgButtonLook and labelLook are declared after these children, so they are released first.
    // Clearing the look pointers here keeps the children from pointing at a look that may already
    // be gone.
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    mixLabel.setLookAndFeel (nullptr);
}

void Filter_MainPanel::setUpPowerButton()
{
    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("power");
    powerButton.setLookAndFeel (&svgButtonLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggle the filter fx on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, colorTheme->rackBgColor);
    powerButton.setColour (juce::TextButton::buttonColourId, colorTheme->unitBodyColor);
    powerButton.setColour (juce::TextButton::textColourOffId, colorTheme->unitBodyColor.darker (2.0f));
    powerButton.setColour (juce::TextButton::textColourOnId, colorTheme->filterAccentColor.brighter (0.5f));
    // svgname and scale are drawing parameters handed to the look through component properties;
    // 0.85 is stored as a double.
    powerButton.getProperties().set (QoPropKey::svgName, "power");
    powerButton.getProperties().set (QoPropKey::scale, 0.85);
    // The attachment binds the toggle to "A0_a0" and takes the parameter's value when it is
    // created. From then on, clicks write the parameter.
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "A0_a0",
                                                                                             powerButton);
    powerButton.onClick = [this] { onoffButtonStateChange(); };
}

void Filter_MainPanel::setUpMix()
{
    addAndMakeVisible (mixLabel);
    mixLabel.setLookAndFeel (&labelLook.get());
    mixLabel.setText ("Mix", juce::dontSendNotification);
    mixLabel.setJustificationType (juce::Justification::centredLeft);
    mixLabel.setEditable (false);
    mixLabel.setColour (juce::Label::backgroundColourId, colorTheme->fxBodyColor);
    mixLabel.setColour (juce::Label::textColourId, juce::Colour (0xffa0a0a0));
    QoLookProps::writeColour (mixLabel, QoPropKey::bgColor, colorTheme->fxBodyColor);
    mixLabel.getProperties().set (QoPropKey::fontSize, 0.75);
    mixLabel.getProperties().set (QoPropKey::fontFace, "Medium");

    addAndMakeVisible (mixKnob);
    mixKnob.setBgColor (colorTheme->unitBodyColor);
    mixKnob.setTextColor (juce::Colour (0xffc0c0c0));
    for (auto& slot : mixKnob.modKnobs)
        slot.setOutlineColor (colorTheme->modSlotOutlineColor);
    mixKnob.bigSlotLayout = true;
    mixKnob.modKnobPlacement = 1;
    mixKnob.makeNumbox();
    mixKnob.modKnobRatio = 0.9f;
    mixKnob.resized();

    auto& slider = mixKnob.knob;
    slider.setColour (juce::Slider::thumbColourId, colorTheme->knobThumbBaseColor.brighter (0.5f).withAlpha (0.1f));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colorTheme->unitBodyColor);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff777777));
    // The up-down cursor matches the number box, which is dragged vertically.
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.getProperties().set (QoPropKey::fontSize, 0.75);
    slider.getProperties().set (QoPropKey::fontFace, "Medium");
    slider.getProperties().set (QoPropKey::outline, 1);
    slider.setVelocityModeParameters (
        1.0, 1, colorTheme->knobVelocityOffset, true,
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier
                                     | juce::ModifierKeys::commandModifier));
    slider.setTooltip ("Adjusts the mix balance");
}

void Filter_MainPanel::initall()
{
    // sendNotification makes the button report the change, so the attachment and onClick follow
    // it.
    powerButton.setToggleState (true, juce::sendNotification);
    typeButton.setValue (0.0f);
    panLevPanel.initall();
    svfPanel.initall();
    bp3Panel.initall();
}

void Filter_MainPanel::loadMainFilterStateFromVt (juce::ValueTree state)
{
    if (! state.isValid())
        return;
    // A missing property reads as 0, and text that is not a number also gives 0 through
    // getFloatValue, which selects type 0.
    typeButton.setValue (state.getProperty ("A0_e0", 0).toString().getFloatValue());
    // Each child tree is optional; a missing "svf" or "bp3" child leaves that panel as it was.
    if (const auto svf = state.getChildWithName ("svf"); svf.isValid())
        svfPanel.loadStateFromVt (svf);
    if (const auto bp3 = state.getChildWithName ("bp3"); bp3.isValid())
        bp3Panel.loadStateFromVt (bp3);
}

void Filter_MainPanel::filterModeChanged()
{
    // Types 2 to 5 have no panel in this edition; their tabs stay empty.
    const int type = juce::jlimit (0, maxTab, typeButton.getCurrentIndex());
    tabs.setCurrentTabIndex (type, true);
    if (type == 0)
    {
        // Only the page now shown refreshes its modulation listeners and its display.
        svfPanel.checkModListenerState();
        svfPanel.updateDisp();
    }
    else if (type == 1)
    {
        bp3Panel.checkModListenerState();
        bp3Panel.updateDisp();
    }
}

void Filter_MainPanel::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    // The power button itself is left out, so it stays usable to turn the filter back on.
    for (auto* c : std::initializer_list<juce::Component*> { &svfPanel, &bp3Panel, &typeButton, &mixKnob, &mixLabel,
                                                            &panLevPanel })
        c->setEnabled (on);
}

void Filter_MainPanel::resized()
{
    // Layout starts from a frame inset by a margin m of 0.7% of the height, kept between 1 and 8
    // px. After that everything is integer pixels, with jmin and jmax guards so no size goes
    // negative on a tiny panel. For a 1000 x 400 panel, m is about 2.79 and the frame rounds to
    // (4, 4, 992, 391).
    const auto b = getLocalBounds();
    const float h2 = (float) juce::jmax (b.getHeight() - 2, 0);
    const float m = juce::jlimit (1.0f, 8.0f, 0.007f * h2);
    const juce::Rectangle<float> frame ((float) b.getX() + 1.0f + m, (float) b.getY() + 1.5f + m,
                                        juce::jmax ((float) juce::jmax (b.getWidth() - 2, 0) - 2.0f * m, 0.0f),
                                        juce::jmax (juce::jmax (h2 - 2.0f * m, 0.0f) - 1.0f, 0.0f));

    const int fx = juce::roundToInt (frame.getX()), fy = juce::roundToInt (frame.getY());
    const int fw = juce::roundToInt (frame.getWidth()), fh = juce::roundToInt (frame.getHeight());
    // Inner padding is 1.6% of the frame height, from 1 to 10 px. A height of 391 gives 6, leaving
    // an inner area of (10, 10, 980, 379).
    const int p = juce::jlimit (1, 10, (int) (0.016f * (float) fh));
    const int ix = fx + p, iy = fy + p;
    const int iw = juce::jmax (fw - 2 * p, 0), ih = juce::jmax (fh - 2 * p, 0);

    // The top strip takes 12% of the inner height and the rest goes below it, so 379 gives t = 45
    // and r = 334.
    const int t = juce::jmin ((int) (0.12f * (float) ih), ih);
    const int r = ih - t;

    // Top strip: power, type selector, and the mix group at the right.
    const int hp = (int) (0.012f * (float) iw);
    const int vp = juce::jlimit (1, 8, (int) (0.1f * (float) t));
    const int sx = ix + hp, sy = iy + vp;
    const int sw = juce::jmax (iw - 2 * hp, 0), sh = juce::jmax (t - 2 * vp, 0);
    // q is a gap below the strip's controls: sh = 37 gives q = 5 and a control height bh of 32.
    const int q = juce::jmin (juce::jlimit (1, 12, (int) (0.14f * (float) sh)), sh);
    const int bh = sh - q;

    // The power button is 1.1 times as wide as it is tall, so 35 for bh 32. rem tracks the strip
    // width still unused, here 958 - 35 = 923.
    const int pw = juce::jmin ((int) (1.1f * (float) bh), sw);
    powerButton.setBounds (sx, sy, pw, bh);
    int rem = sw - pw;
    // Next comes a gap of half the button height (16). The type selector then takes half of what
    // remains, 453 of 907, which leaves rem = 454 for the mix group.
    const int g = juce::jmin ((int) (0.5f * (float) bh), rem);
    rem -= g;
    const int tw = juce::jmin ((int) (0.5f * (float) rem), rem);
    typeButton.setBounds (sx + pw + g, sy, tw, bh);
    rem -= tw;

    // Lower area: the engine tabs and the pan/level column.
    const int cw = juce::jmin ((int) (0.105f * (float) iw), iw);
    const int lg = juce::jmin (juce::jlimit (1, 10, (int) (0.02f * (float) r)), r);
    const int ly = iy + t + lg, lh = r - lg;
    const int cx = ix + iw - cw;
    tabs.setBounds (ix, ly, iw - cw, lh);
    // The column is inset on its left by 7% of its width, here 7 px, so it sits at (895, 61, 95,
    // 328).
    const int e = juce::jmin ((int) (0.07f * (float) cw), cw);
    panLevPanel.setBounds (cx + e, ly, cw - e, lh);

    // The mix group is right-aligned in the strip and takes 41% of what the type selector left,
    // 186 of 454, starting at x 793. Its label takes 19% of that width, which is 35.
    const int mw = juce::jmin ((int) (0.41f * (float) rem), rem);
    const int mx = sx + sw - mw;
    const int lbw = juce::jmin ((int) (0.19f * (float) mw), mw);
    mixLabel.setBounds (mx, sy, lbw, bh);
    const int ka = mw - lbw;
    // The knob is padded by 10% of its share on each side and by 6% of the strip height above and
    // below. With ka = 151 it lands at (843, 15, 121, 30).
    const int kp = (int) (0.1f * (float) ka), kv = (int) (0.06f * (float) bh);
    mixKnob.setBounds (mx + lbw + kp, sy + kv, juce::jmax (ka - 2 * kp, 0), juce::jmax (bh - 2 * kv, 0));
}
