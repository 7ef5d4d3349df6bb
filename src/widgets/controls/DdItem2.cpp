#include "widgets/controls/DdItem2.h"

#include "widgets/controls/DdItem.h"
#include "widgets/controls/QoDragDescription.h"
#include "widgets/controls/QoEditorHost.h"

namespace
{
const juce::Colour laneAccent { 0xff006cfa };

// A lane of the sequencer: a frame holding a row of three steps, 100 wide and 40 tall.
juce::Path makeLaneIcon()
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, 100.0f, 6.0f);
    p.addRectangle (0.0f, 34.0f, 100.0f, 6.0f);
    p.addRectangle (0.0f, 0.0f, 6.0f, 40.0f);
    p.addRectangle (94.0f, 0.0f, 6.0f, 40.0f);
    for (const float x : { 12.0f, 42.0f, 72.0f })
        p.addRectangle (x, 12.0f, 16.0f, 16.0f);
    return p;
}

// The zero-based lane on entry ("-1" for a description that names none), "-1" on exit.
void writeIndicatedTrack (juce::Component& handle, const juce::String& description, bool entering)
{
    auto* host = QoEditorHost::findFor (handle);
    if (host == nullptr)
        return;
    const auto lane = entering ? QoDragDescription::laneIndex (description) : -1;
    host->getIndicatedLaneValue() = lane >= 0 ? juce::var (lane) : juce::var ("-1");
}
} // namespace

DdItem2::DdItem2 (juce::String laneId, int position)
    : description (std::move (laneId)), index (position), iconColour (laneAccent.brighter (0.1f)), dragImageColour (laneAccent.withAlpha (0.6f)),
      backgroundColour (0xff494949), laneIcon (makeLaneIcon())
{
    for (auto* drawable : { &backgroundDrawable, &iconDrawable })
    {
        drawable->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*drawable);
    }
    backgroundDrawable.setFill (backgroundColour);
    iconDrawable.setFill (iconColour);
    setTooltip ("Drag and drop this to a blue lined box left bottom of a unit panel for assignment");
}

void DdItem2::mouseEnter (const juce::MouseEvent&)
{
    pointerOver = true;
    writeIndicatedTrack (*this, description, true);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    updateDrawable();
}

void DdItem2::mouseExit (const juce::MouseEvent&)
{
    pointerOver = false;
    writeIndicatedTrack (*this, description, false);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    updateDrawable();
}

void DdItem2::mouseDrag (const juce::MouseEvent& e)
{
    // The drag image takes the pointer's place while the lane travels.
    if (DdItem::startDrag (*this, juce::var (description), dragImage, e))
        setMouseCursor (juce::MouseCursor::NoCursor);
}

void DdItem2::mouseUp (const juce::MouseEvent&)
{
    // A drag let go over the handle itself would otherwise leave the pointer hidden.
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void DdItem2::enablementChanged() { updateDrawable(); }

void DdItem2::resized()
{
    juce::Path background;
    background.addRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    backgroundDrawable.setPath (background);
    dragImage = DdItem::makeDragImageFor (*this, dragImageColour);
    updateDrawable();
}

void DdItem2::updateDrawable() { DdItem::showIcon (iconDrawable, *this, laneIcon, iconColour, pointerOver); }
