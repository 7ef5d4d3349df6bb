/*
 * Adds a range drag to a two-value slider. A press between the thumbs records both ends in pixels,
 * and each later drag places them at those positions plus the drag distance. valueChanged pushes
 * the ends apart by one whenever they become equal.
 */
#include "widgets/controls/RangeSlider.h"

RangeSlider::RangeSlider()
{
    setSliderStyle (juce::Slider::TwoValueHorizontal);
}

void RangeSlider::mouseDown (const juce::MouseEvent& e)
{
    const auto x = e.position.x;
    // The margin is the thumb radius plus one pixel, so a press on or next to a thumb still grabs
    // that thumb.
    const auto r = (float) getLookAndFeel().getSliderThumbRadius (*this) + 1.0f;
    const auto w = (float) getWidth();
    lowerPosition = w * (float) valueToProportionOfLength (getMinValue());
    upperPosition = w * (float) valueToProportionOfLength (getMaxValue());

    // Example: width 200, ends at 0.25 and 0.75 give 50 and 150; with radius 5 the margin is 6, so
    // a press at 60 drags the range and one at 54 drags the lower thumb.
    rangeDrag = lowerPosition + r < x && x < upperPosition - r;
    if (! rangeDrag)
        juce::Slider::mouseDown (e);
}

void RangeSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto dx = (float) e.getDistanceFromDragStartX();
    lastMin = getMinValue();
    lastMax = getMaxValue();
    if (! rangeDrag)
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    // Both ends are measured from where they were at the press, so a range squeezed
    // against one end takes its width back on the next event.
    const auto w = juce::jmax ((float) getWidth(), 1.0f);
    const auto at = [&] (float position) { return proportionOfLengthToValue (juce::jlimit (0.0f, 1.0f, position / w)); };
    // Each end moves only while the opposite end is short of its own limit, so once the top sits
    // at the maximum the bottom stops, and the other way round.
    if (lastMax < getMaximum())
        setMinValue (at (dx + lowerPosition), juce::sendNotificationAsync, false);
    if (lastMin > getMinimum())
        setMaxValue (at (dx + upperPosition), juce::sendNotificationAsync, false);
}

void RangeSlider::valueChanged()
{
    const auto lo = getMinValue(), hi = getMaxValue();
    if (lo != hi)
        return;
    // With a maximum of 16, ends both at 5 become 5..6, and ends both at 16 become 15..16.
    if (hi + 1.0 <= getMaximum())
        setMaxValue (hi + 1.0, juce::sendNotificationAsync);
    else
        setMinValue (lo - 1.0, juce::sendNotificationAsync);
}
