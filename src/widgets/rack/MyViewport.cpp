#include "widgets/rack/MyViewport.h"

// While wheelScrollEnabled is false, wheel events are dropped without scrolling.
void MyViewport::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (wheelScrollEnabled)
        juce::Viewport::mouseWheelMove (event, wheel);
}
