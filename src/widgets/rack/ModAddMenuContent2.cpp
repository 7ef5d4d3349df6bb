/*
 * The popup-menu form of the modulation add menu. It builds the shared grid with the columns' own
 * names, and reports the width and height given at construction as the ideal size of its menu
 * item.
 */
#include "widgets/rack/ModAddMenuContent2.h"

#include "widgets/rack/AddComp.h"
#include "widgets/rack/ModAddMenuColumns.h"

ModAddMenuContent2::ModAddMenuContent2 (int width, int height, juce::Colour, AddComp& menuOwner, const std::array<bool, ModIds::numSources>& available)
    : juce::PopupMenu::CustomComponent (false), idealWidth (width), idealHeight (height), owner (&menuOwner)
{
    // Null label texts make each label show the column's name, such as ENVF rather than the
    // call-out form's EnvF.
    ModAddMenuColumns::setUp (*this, labels, buttons, nullptr, 0.61f, available, *labelLook, *buttonLook,
                              [this] (ModId unit)
                              {
                                  if (owner != nullptr)
                                      owner->resultFromCallOut (unit);
                                  // Closes the popup menu as if its item had been chosen, after
                                  // the unit has already gone to the slot.
                                  triggerMenuItem();
                              });
}

ModAddMenuContent2::~ModAddMenuContent2()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

// The popup menu sizes this item from these values, not from the grid's content.
void ModAddMenuContent2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void ModAddMenuContent2::resized() { ModAddMenuColumns::layOut (labels, buttons, getWidth(), getHeight()); }
