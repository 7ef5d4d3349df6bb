#pragma once

#include <JuceHeader.h>

// The icons the looks fit into buttons, labels and combo boxes. Every icon is built
// once per process in its own coordinates; a look copies the one it needs and fits it
// into its area, so only an icon's proportions matter.
enum class QoIcon
{
    onoff,
    panelHide,
    panelShow,
    menu,
    arrowLeft,
    arrowRight,
    mod,
    circleArrow,
    metronome,
    back,
    lock,
    undo,
    redo,
    circleArrow2,
    category,
    pause,
    reverse,
    repeat,
    dice,
    trash,
    menuSmall,
    leftArrow,
    rightArrow,
    phi,
    exp,
    sat,
    sidechain,
    sidechainOn,
    interpLin,
    extIn,
    openNew,
    close,
    connect,
    add,
    cross,
    inv,
    pingPong,
    duck,
    rotation,
    menuArrow,
    info,
    up,
    down,
    modTarget,
    numIcons
};

class QoIconPaths
{
public:
    QoIconPaths();

    const juce::Path& get (QoIcon icon) const { return paths[static_cast<size_t> (icon)]; }

    // The box each icon is drawn in, in its own coordinates.
    static juce::Rectangle<float> designBox (QoIcon icon);

private:
    std::array<juce::Path, static_cast<size_t> (QoIcon::numIcons)> paths;

    JUCE_DECLARE_NON_COPYABLE (QoIconPaths)
};
