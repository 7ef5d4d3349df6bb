/*
 * Draws one point or curvature handle of the curve editor and passes its input to the edit panel.
 * Presses, drags and releases are converted into the panel's coordinates and forwarded; before
 * forwarding, a press has the panel narrow this component's drag limits and mark it as the dragged
 * component. A deletion request goes to the panel, which destroys this component, so nothing
 * touches a member after that call.
 */
#include "panels/mod/curveeditor/ShaperPathPoint.h"

#include "panels/mod/curveeditor/ShapeEditPanel.h"

ShaperPathPoint::ShaperPathPoint (ShapeEditPanel& ownerPanel, int pointIndex, juce::Point<float> position, bool handle, float handleCurvature)
    : posFactor (position), curvature (handle ? handleCurvature : 0.0f), index (pointIndex), isCurveHandle (handle),
      handleIcon (handle ? upDownIcon() : juce::Path()), fillColour (handle ? theme->shaperColor : juce::Colour (0xffc0c0c0)),
      outlineColour (theme->displayBgColor), owner (ownerPanel)
{
    // Set once, but it stays right because the first point can be neither deleted nor have a point
    // inserted before it.
    constrainer.firstPoint = ! handle && pointIndex == 0;
    constrainer.curveHandle = handle;
}

juce::Path ShaperPathPoint::upDownIcon()
{
    juce::Path icon;
    const auto addOutline = [&icon] (std::initializer_list<juce::Point<float>> corners)
    {
        auto it = corners.begin();
        icon.startNewSubPath (*it);
        while (++it != corners.end())
            icon.lineTo (*it);
        icon.closeSubPath();
    };
    // The corners of the 24 x 24 box, so the chevrons scale as drawn.
    icon.startNewSubPath (0.0f, 0.0f);
    icon.startNewSubPath (24.0f, 24.0f);
    addOutline ({ { 12.0f, 5.83f }, { 15.17f, 9.0f }, { 16.58f, 7.59f }, { 12.0f, 3.0f }, { 7.41f, 7.59f }, { 8.83f, 9.0f } });
    addOutline ({ { 12.0f, 18.17f }, { 8.83f, 15.0f }, { 7.42f, 16.41f }, { 12.0f, 21.0f }, { 16.59f, 16.41f }, { 15.17f, 15.0f } });
    return icon;
}

void ShaperPathPoint::mouseExit (const juce::MouseEvent&)
{
    // While a drag continues outside the component, the hover look stays, so no repaint is needed.
    if (! isMouseOverOrDragging())
        repaint();
}

void ShaperPathPoint::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // A handle ignores the right button; a point is deleted by it in right-click mode.
        if (! isCurveHandle && owner.addMode == 1 && index != 0)
            owner.deleteCtrlPoint (index); // this component is gone now
        return;
    }
    // Limits come first and draggedPoint second, because the forwarded press starts the drag with
    // that component and its constrainer.
    owner.updatePointDispLimit (index, isCurveHandle);
    owner.draggedPoint = this;
    owner.mouseDown (e.getEventRelativeTo (&owner));
}

void ShaperPathPoint::mouseDrag (const juce::MouseEvent& e) { owner.mouseDrag (e.getEventRelativeTo (&owner)); }

void ShaperPathPoint::mouseUp (const juce::MouseEvent& e) { owner.mouseUp (e.getEventRelativeTo (&owner)); }

void ShaperPathPoint::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isCurveHandle && owner.addMode == 0 && index != 0)
        owner.deleteCtrlPoint (index); // this component is gone now
}

void ShaperPathPoint::resized()
{
    // Inset by 1 px so the outline stays inside the bounds; the size is held at 0 or more for tiny
    // boxes.
    innerRect = getLocalBounds().toFloat().reduced (1.0f);
    innerRect.setSize (juce::jmax (innerRect.getWidth(), 0.0f), juce::jmax (innerRect.getHeight(), 0.0f));
}

void ShaperPathPoint::paint (juce::Graphics& g)
{
    const auto r = innerRect;
    // Hovered or dragged: a handle shows its chevrons and a point shows a smaller dot, both inside
    // a bright ring.
    if (isMouseOverOrDragging())
    {
        g.setColour (fillColour);
        if (isCurveHandle)
        {
            const auto iconArea = r.reduced (0.05f * r.getHeight());
            g.fillPath (handleIcon, handleIcon.getTransformToScaleToFit (iconArea, true));
        }
        else
        {
            g.fillEllipse (r.reduced (0.25f * r.getWidth()));
        }
        g.setColour (fillColour.brighter (0.7f).withAlpha (0.8f));
        g.drawEllipse (r, juce::jmax (0.1f * r.getWidth(), 1.0f));
        return;
    }

    // Idle: a handle is drawn as a dot smaller than a point's.
    const auto dot = isCurveHandle ? r.reduced (0.2f * r.getHeight()) : r;
    g.setColour (fillColour);
    g.fillEllipse (dot);
    g.setColour (outlineColour);
    g.drawEllipse (dot, 1.0f);
}
