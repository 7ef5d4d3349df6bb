/*
 * Moves the active band handle with the mouse: a press starts the dragger on it, each drag moves
 * it within its constrainer and stores its new position factor, and release stores it once more
 * and clears the handle, so the next drag needs setActiveHandle again.
 */
#include "panels/fx/Eq3DispPanel.h"

#include "panels/fx/ThreeBandDispPosComp.h"

void Eq3DispPanel::mouseDown (const juce::MouseEvent& e)
{
    if (activeHandle != nullptr)
        dragger.startDraggingComponent (activeHandle, e);
}

void Eq3DispPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (activeHandle == nullptr)
        return;
    dragger.dragComponent (activeHandle, e, &activeHandle->constrainer);
    updateControlPointAtLocation();
}

void Eq3DispPanel::mouseUp (const juce::MouseEvent&)
{
    updateControlPointAtLocation();
    activeHandle = nullptr;
}

void Eq3DispPanel::updateControlPointAtLocation()
{
    if (activeHandle == nullptr)
        return;
    const auto handle = activeHandle->getBounds();
    const auto cx = handle.getX() + handle.getWidth() / 2, cy = handle.getY() + handle.getHeight() / 2;
    // The handle area is the display less a margin of 0.07 of its height; its size, not
    // its origin, scales the factors.
    const auto margin = 0.07f * (float) getHeight();
    const auto areaWidth = juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f), areaHeight = juce::jmax ((float) getHeight() - 2.0f * margin, 0.0f);
    const auto fx = juce::jlimit (0.0f, 1.0f, (float) cx / juce::jmax (areaWidth, 10.0f));
    const auto fy = (float) cy / juce::jmax (areaHeight, 10.0f);
    // Example: a 300 by 100 display has a margin of 7 and an area 86 high; a centre at (143, 43)
    // gives x 0.5 and y 1 - 0.5 = 0.5, a centre below y 86 gives y 0, and one above the top gives
    // 1.
    activeHandle->setPosFactor ({ fx, fy <= 1.0f ? juce::jmin (1.0f - fy, 1.0f) : 0.0f });
}
