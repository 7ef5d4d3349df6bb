#pragma once

// A desktop window without a native one, for measuring what an editor repaints: the
// component is on the desktop (it shows, so its displays' timers run), every repaint
// request is recorded, and 60 times a second the pending region is painted into an
// image with JUCE's software renderer, as the Linux window paints it.
#include <JuceHeader.h>

class RecordingPeer : public juce::ComponentPeer, private juce::Timer
{
public:
    /** What the paints since the last clear covered. */
    struct Totals
    {
        int ticks = 0;          // paint ticks, painted or not
        juce::int64 pixels = 0; // painted area, overlaps merged within a tick
        juce::int64 largestRectPixels = 0;
    };

    RecordingPeer (juce::Component& owner, int styleFlags) : juce::ComponentPeer (owner, styleFlags) { startTimerHz (60); }
    ~RecordingPeer() override { stopTimer(); }

    [[nodiscard]] Totals totals() const noexcept { return recorded; }
    void clearTotals() noexcept { recorded = {}; }

    void repaint (const juce::Rectangle<int>& area) override { pending.add (area.getIntersection (component.getLocalBounds())); }
    void performAnyPendingRepaintsNow() override { paintPending(); }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

private:
    void timerCallback() override { paintPending(); }

    void paintPending()
    {
        ++recorded.ticks;
        if (pending.isEmpty())
            return;

        pending.consolidate();
        for (const auto& r : pending)
        {
            const auto area = (juce::int64) r.getWidth() * r.getHeight();
            recorded.pixels += area;
            recorded.largestRectPixels = juce::jmax (recorded.largestRectPixels, area);
        }

        const auto size = component.getLocalBounds();
        if (image.getBounds() != size)
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()), true);
        juce::LowLevelGraphicsSoftwareRenderer context (image, {}, pending);
        pending.clear();
        handlePaint (context);
    }

    juce::Rectangle<int> bounds;
    juce::RectangleList<int> pending;
    juce::Image image;
    Totals recorded;
};

/** A top-level component whose desktop window is a RecordingPeer. */
class RecordedWindow : public juce::Component
{
public:
    [[nodiscard]] RecordingPeer* recorder() const { return dynamic_cast<RecordingPeer*> (getPeer()); }

private:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new RecordingPeer (*this, styleFlags); }
};
