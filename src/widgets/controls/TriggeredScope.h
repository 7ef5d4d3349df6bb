#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

#include <vector>

struct AudioFifo;

/** An oscilloscope of the processor's audio FIFO. While it is showing, a 60 Hz timer
    drains the FIFO in blocks of at most 512 samples, reduces them to one minimum,
    maximum and mean per pixel in a ring of 4096 pixels per channel, finds a rising or
    falling edge of the channels' mean in that ring and strokes the means from there
    over a gridded background. Everything runs on the message thread; the display is
    the FIFO's only reader. */
class TriggeredScope : public juce::Component, private juce::MultiTimer
{
public:
    enum TriggerMode
    {
        freeRunning = 0,
        risingEdge = 1,
        fallingEdge = 2,
    };

    static constexpr int historySize = 4096;
    static constexpr int channelFifoSize = 32768;
    static constexpr int maxDrainBlock = 512;
    static constexpr int firstTraceColourId = 0x1231e12;
    static constexpr int maxChannels = 32;
    static constexpr int refreshHz = 60;
    // How often a hidden display looks whether it shows again.
    static constexpr int showingCheckMs = 250;

    explicit TriggeredScope (AudioFifo&);
    ~TriggeredScope() override;

    // Discards every channel's history and queued samples; at least one channel.
    void setNumChannels (int);
    void setNumSamplesPerPixel (float);
    void setVerticalZoomFactor (float);
    void setTriggerMode (TriggerMode);
    // An offset added to a channel's samples before the zoom; a negative channel is ignored.
    void setVerticalZoomOffset (float offset, int channel);

    // Queues a block into the channels' FIFOs; a channel whose FIFO cannot take the
    // whole block drops it.
    void addSamples (const juce::AudioBuffer<float>&);
    // Drains the audio FIFO, reduces what was queued and draws the trace.
    void refresh();
    // Clears every channel's histories; the pixel being gathered stays.
    void resetTrigger();
    // The history index the trace starts after.
    [[nodiscard]] int getTriggerPos() const;

    [[nodiscard]] const juce::Path& getTracePath() const { return trace.getPath(); }
    [[nodiscard]] bool isTraceShown() const { return trace.isVisible(); }
    [[nodiscard]] float getVerticalZoomFactor() const noexcept { return zoom; }
    [[nodiscard]] int getWriteIndex (int channel) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    [[nodiscard]] bool isRefreshing() const { return isTimerRunning (refreshTimer); }

private:
    struct Channel
    {
        Channel();

        int samplesLeftInPixel = 32;
        int writeIndex = 0;
        int samplesInPixel = 0;
        std::vector<float> mean, minimum, maximum;
        float runningSum = 0.0f, runningMax = -1.0f, runningMin = 1.0f;
        juce::AbstractFifo fifo { channelFifoSize };
        juce::AudioBuffer<float> queued { 1, channelFifoSize };

        void clearHistory();
        // Reduces one sample into the pixel being gathered.
        void add (float sample, float samplesPerPixel);
    };

    void timerCallback (int timerId) override;
    // Moves what the audio FIFO holds into the channels' FIFOs.
    void drainSource();
    void processPendingSamples();
    void render();
    void createBgPath();
    // The refresh runs only while the display is showing.
    void followShowing();

    enum TimerId
    {
        refreshTimer,
        showingTimer,
    };

    AudioFifo& source;
    juce::SharedResourcePointer<QoVantor_ColorTheme> colorTheme;
    TriggerMode triggerMode = risingEdge;
    float samplesPerPixel = 4.0f;
    float zoom = 1.0f;
    juce::Array<float> zoomOffsets;
    float triggerLevel = 0.0f;
    juce::OwnedArray<Channel> channels;
    bool pending = false;
    // Behind the trace: the dark box, its grid and its outline.
    juce::DrawablePath backgroundFill, grid, outline;
    juce::DrawablePath trace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggeredScope)
};
