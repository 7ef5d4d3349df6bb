#pragma once

#include "panels/fx/EqResponseDisplay.h"
#include "panels/fx/ThreeBandDispPosComp.h"

/** The three-band equaliser's response display, which also drags band handles: a press
    on a handle makes it the active one, the display drags it inside the handle's limits
    and stores where its centre stands, as fractions of the display's width and of its
    height from the bottom, as the handle's position factor. The display makes no handle
    of its own. */
class Eq3DispPanel : public EqResponseDisplay
{
public:
    using EqResponseDisplay::EqResponseDisplay;

    void setActiveHandle (ThreeBandDispPosComp* handle) noexcept { activeHandle = handle; }
    [[nodiscard]] ThreeBandDispPosComp* getActiveHandle() const noexcept { return activeHandle; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void updateControlPointAtLocation();

    juce::Component::SafePointer<ThreeBandDispPosComp> activeHandle;
    juce::ComponentDragger dragger;
};
