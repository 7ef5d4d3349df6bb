/*
 * Moves the processor's audio FIFO into per-channel queues and reduces them into per-pixel rings
 * of minimum, maximum and mean, all on the message thread. A 250 ms timer follows whether the
 * display shows and starts or stops a 60 Hz refresh timer. Each refresh drains the audio FIFO
 * through addSamples into the channel queues, which sets the pending flag; only then are the
 * queues reduced into the rings and the trace redrawn. The trace starts at the trigger position,
 * found by walking the rings backwards for an edge of the channels' averaged extremes.
 */
#include "widgets/controls/TriggeredScope.h"

#include "dsp/ScratchBuffer.h"
#include "plugin/AudioFifo.h"

#include <cmath>

namespace
{
// The pixel being gathered starts empty: any sample becomes its minimum and maximum.
constexpr float emptyPixelMax = -999999.0f, emptyPixelMin = 999999.0f;
// A pixel never gathers more samples than a channel can queue.
constexpr float maxSamplesPerPixel = (float) TriggeredScope::channelFifoSize;
} // namespace

// Every history starts as historySize zeros.
TriggeredScope::Channel::Channel() : mean ((size_t) historySize), minimum ((size_t) historySize), maximum ((size_t) historySize) {}

void TriggeredScope::Channel::clearHistory()
{
    for (auto* history : { &mean, &minimum, &maximum })
        std::fill (history->begin(), history->end(), 0.0f);
}

void TriggeredScope::Channel::add (float sample, float samplesPerPixel)
{
    // A NaN or infinite sample would poison the pixel's mean: it counts as silence.
    if (! std::isfinite (sample))
        sample = 0.0f;
    // The first pixel starts from -1 and 1 rather than the empty values, so it spans at least that
    // range.
    if (! (sample >= runningMin))
        runningMin = sample;
    if (sample > runningMax)
        runningMax = sample;
    runningSum += sample;
    ++samplesInPixel;
    // The countdown starts at 32, so the first pixel gathers 32 samples; later pixels gather the
    // whole number of samples per pixel, 4.7 giving 4.
    if (--samplesLeftInPixel > 0)
        return;

    const auto i = (size_t) writeIndex;
    mean[i] = runningSum / (float) samplesInPixel;
    minimum[i] = runningMin;
    maximum[i] = runningMax;
    // The ring wraps: after index 4095 the next pixel is written at 0.
    writeIndex = (writeIndex + 1) % historySize;
    runningSum = 0.0f;
    runningMax = emptyPixelMax;
    runningMin = emptyPixelMin;
    samplesInPixel = 0;
    samplesLeftInPixel += (int) juce::jmax (1.0f, samplesPerPixel);
}

TriggeredScope::TriggeredScope (AudioFifo& fifo) : source (fifo)
{
    setNumChannels (1);
    // Every trace starts white; a transparent trace colour leaves that channel undrawn.
    for (int k = 0; k < maxChannels; ++k)
        setColour (firstTraceColourId + k, juce::Colours::white);

    backgroundFill.setFill (juce::Colour (0xff161616));
    grid.setFill (juce::Colour (0xff3f3f3f));
    outline.setFill (juce::Colours::black);
    trace.setFill (juce::Colour (0xfffaca55));
    for (auto* layer : { &backgroundFill, &grid, &outline, &trace })
    {
        addAndMakeVisible (*layer);
        layer->setInterceptsMouseClicks (false, false);
    }
    // Only the showing check starts here; the refresh timer follows whether the display shows.
    startTimer (showingTimer, showingCheckMs);
}

TriggeredScope::~TriggeredScope()
{
    stopTimer (refreshTimer);
    stopTimer (showingTimer);
}

void TriggeredScope::setNumChannels (int count)
{
    channels.clear();
    // The count is clamped: 0 gives one channel, 40 gives 32.
    for (int k = 0; k < juce::jlimit (1, maxChannels, count); ++k)
        channels.add (std::make_unique<Channel>());
    // The new channels hold nothing, so nothing is left to reduce.
    pending = false;
}

void TriggeredScope::setNumSamplesPerPixel (float samples)
{
    // Not a number gives 1; 100000 gives the channel FIFO's size, 32768.
    samplesPerPixel = std::isfinite (samples) ? juce::jlimit (1.0f, maxSamplesPerPixel, samples) : 1.0f;
}

void TriggeredScope::setVerticalZoomFactor (float factor)
{
    zoom = factor;
    // The history is redrawn at once with the new zoom, whereas an offset waits for the next
    // refresh.
    render();
}

void TriggeredScope::setTriggerMode (TriggerMode mode) { triggerMode = mode; }

void TriggeredScope::setVerticalZoomOffset (float offset, int channel)
{
    if (channel < 0 || channel >= maxChannels)
        return;
    // The array grows with zeros, so setting channel 3 first leaves channels 0 to 2 at no offset.
    while (zoomOffsets.size() <= channel)
        zoomOffsets.add (0.0f);
    zoomOffsets.set (channel, offset);
}

void TriggeredScope::resetTrigger()
{
    for (auto* channel : channels)
        channel->clearHistory();
}

int TriggeredScope::getWriteIndex (int channel) const
{
    // An index outside the channels reads no channel and gives 0.
    const auto* c = channels[channel];
    return c != nullptr ? c->writeIndex : 0;
}

void TriggeredScope::addSamples (const juce::AudioBuffer<float>& block)
{
    const auto n = block.getNumSamples();
    for (int k = 0; k < juce::jmin (block.getNumChannels(), channels.size()); ++k)
    {
        auto& channel = *channels[k];
        // A block is taken whole or not at all, per channel.
        if (n <= 0 || channel.fifo.getFreeSpace() < n)
            continue;
        int start1, size1, start2, size2;
        channel.fifo.prepareToWrite (n, start1, size1, start2, size2);
        channel.queued.copyFrom (0, start1, block, k, 0, size1);
        if (size2 > 0)
            channel.queued.copyFrom (0, start2, block, k, size1, size2);
        channel.fifo.finishedWrite (size1 + size2);
    }
    // Pending is set even when every channel dropped the block; the reduction then finds nothing.
    pending = true;
}

void TriggeredScope::drainSource()
{
    auto& ring = source.fifo;
    // The ring is emptied in blocks of at most 512: 1300 ready samples go as 512, 512 and 276.
    for (auto ready = ring.getNumReady(); ready > 0; ready = ring.getNumReady())
    {
        const auto n = juce::jmin (ready, maxDrainBlock);
        int start1, size1, start2, size2;
        ring.prepareToRead (n, start1, size1, start2, size2);
        // Asking again for what the ring cannot give would never end; samples the
        // buffer does not hold cannot be read.
        const auto held = source.buffer.getNumSamples();
        // A short or out-of-range read stops the drain; the samples stay in the ring for the next
        // tick.
        if (size1 + size2 < n || start1 + size1 > held || start2 + size2 > held)
            return;

        ScratchBuffer scratch (channels.size(), n);
        // A FIFO may carry more channels than the display draws.
        for (int k = 0; k < juce::jmin (source.buffer.getNumChannels(), channels.size()); ++k)
        {
            scratch.copyFrom (k, 0, source.buffer, k, start1, size1);
            if (size2 > 0)
                scratch.copyFrom (k, size1, source.buffer, k, start2, size2);
        }
        // The ring's space is freed before the channels queue the block, whether or not they can
        // take it.
        ring.finishedRead (size1 + size2);
        addSamples (scratch);
    }
}

void TriggeredScope::processPendingSamples()
{
    for (auto* channel : channels)
    {
        int start1, size1, start2, size2;
        // Everything queued is reduced; the two ranges cover a queue that wraps round its end.
        channel->fifo.prepareToRead (channel->fifo.getNumReady(), start1, size1, start2, size2);
        const auto* samples = channel->queued.getReadPointer (0);
        for (auto [start, size] : { std::pair (start1, size1), std::pair (start2, size2) })
            for (int i = start; i < start + size; ++i)
                channel->add (samples[i], samplesPerPixel);
        channel->fifo.finishedRead (size1 + size2);
    }
}

void TriggeredScope::refresh()
{
    drainSource();
    // Nothing new was queued since the last draw, so the trace is left as it is.
    if (! pending)
        return;
    pending = false;
    processPendingSamples();
    render();
}

int TriggeredScope::getTriggerPos() const
{
    if (channels.isEmpty())
        return 0;
    // Wrapped whatever the width: a display wider than the ring starts inside it too.
    const auto p = ((channels[0]->writeIndex - getWidth()) % historySize + historySize) % historySize;
    if (triggerMode == freeRunning)
        return p;

    // The channels' minima and maxima are averaged.
    const auto scale = 1.0f / (float) channels.size();
    // Walks back from the free-running start at most once round the ring, comparing the previous
    // pixel's minimum with this pixel's maximum: at level 0, a minimum of -0.2 then a maximum of
    // 0.3 is a rising edge.
    for (int step = 0, i = p; step < historySize; ++step)
    {
        const auto prev = i == 0 ? historySize - 1 : i - 1;
        float lo = 0.0f, hi = 0.0f;
        for (const auto* channel : channels)
        {
            lo += channel->minimum[(size_t) prev];
            hi += channel->maximum[(size_t) i];
        }
        lo *= scale;
        hi *= scale;
        const auto found = triggerMode == risingEdge ? lo <= triggerLevel && hi > triggerLevel : lo > triggerLevel && hi <= triggerLevel;
        if (found)
            return i;
        i = prev;
    }
    // With no edge in the ring the trace starts where free running would.
    return p;
}

void TriggeredScope::render()
{
    const auto W = getWidth();
    const auto h = (float) juce::jmax (0, getHeight() - 2);
    // At most one point per pixel of the ring.
    const auto points = juce::jmin (juce::jmax (0, W - 2), historySize);
    auto yOf = [this, h] (float value)
    {
        // At zoom 1, a value of 1 maps to the top, 0 to the middle and -1 to the floor.
        const auto y = (1.0f - (value * zoom + 1.0f) * 0.5f) * h;
        // A non-finite zoom or offset draws at the floor; far values stay near the box.
        return std::isfinite (y) ? juce::jlimit (-h, 2.0f * h, y) : h;
    };

    const auto start = getTriggerPos();
    juce::Path line;
    bool drawn = false;
    for (int k = 0; k < channels.size(); ++k)
    {
        if (findColour (firstTraceColourId + k).isTransparent())
            continue;
        drawn = true;
        line.clear();
        // A display two pixels wide or less still replaces the trace, with an empty path.
        if (W <= 2)
            continue;
        const auto& mean = channels[k]->mean;
        const auto offset = zoomOffsets[k];
        // The trace starts one pixel after the trigger position.
        auto j = (start + 1) % historySize;
        line.startNewSubPath (0.0f, yOf (offset + mean[(size_t) j]));
        for (int x = 1; x < points; ++x)
        {
            j = (j + 1) % historySize;
            line.lineTo ((float) x, yOf (offset + mean[(size_t) j]));
        }
    }
    // With every trace colour transparent, the last trace stays as it was.
    if (! drawn)
        return;
    juce::Path stroked;
    juce::PathStrokeType (1.5f).createStrokedPath (stroked, line, {}, 1.0f);
    trace.setPath (stroked);
}

void TriggeredScope::createBgPath()
{
    const auto x = 1.0f, y = 1.0f;
    const auto w = (float) juce::jmax (0, getWidth() - 2), h = (float) juce::jmax (0, getHeight() - 2);
    juce::Path box;
    box.addRoundedRectangle (x, y, w, h, 4.0f, 4.0f);
    backgroundFill.setPath (box);

    // Ten by ten, the lines measured from the component's corner.
    juce::Path lines;
    // Nine lines each way at tenths: a width of 200 puts vertical lines at 20, 40 and so on.
    for (int i = 1; i <= 9; ++i)
    {
        const auto fraction = (float) i * 0.1f;
        lines.addLineSegment ({ x, fraction * h, x + w, fraction * h }, 0.5f);
        lines.addLineSegment ({ fraction * w, y, fraction * w, y + h }, 0.5f);
    }
    grid.setPath (lines);

    juce::Path edge;
    juce::PathStrokeType (0.5f).createStrokedPath (edge, box, {}, 1.0f);
    outline.setPath (edge);
}

void TriggeredScope::paint (juce::Graphics& g) { g.fillAll (colorTheme->fxBodyColor); }

void TriggeredScope::resized()
{
    createBgPath();
    render();
}

// A disabled display hides its trace but keeps gathering samples.
void TriggeredScope::enablementChanged() { trace.setVisible (isEnabled()); }

void TriggeredScope::visibilityChanged() { followShowing(); }

// A new parent can show or hide the display without a visibility change of its own.
void TriggeredScope::parentHierarchyChanged() { followShowing(); }

void TriggeredScope::followShowing()
{
    if (! isShowing())
        stopTimer (refreshTimer);
    else if (! isTimerRunning (refreshTimer))
        startTimer (refreshTimer, 1000 / refreshHz);
}

void TriggeredScope::timerCallback (int timerId)
{
    // A refresh tick while hidden stops the refresh instead of drawing.
    if (timerId == showingTimer || ! isShowing())
        followShowing();
    else
        refresh();
}
