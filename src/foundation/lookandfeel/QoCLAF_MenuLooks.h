#pragma once

#include "QoCLAF_Base.h"

/** The unit panels' and rack side panel's menus: the base items with a larger shortcut text. */
class QoCLAF_PopupMenu : public QoCLAF_Base
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;
};

/** The modulation-assign menu: each item in the colour of the source kind it names. */
class QoCLAF_ModAssignMenu : public QoCLAF_Base
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;

    // The kind colour of an item text such as "LFO3" (the text without its last
    // character names the kind); the look's text colour for anything else.
    juce::Colour itemColour (const juce::String& itemText) const;
};

/** The frame of the rack insertion slot's popup, whose content is a component of its own. */
class QoCLAF_PopupMenu2 : public QoCLAF_Base
{
public:
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
};

class QoCLAF_Scrollbar : public QoCLAF_Base
{
public:
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
};
