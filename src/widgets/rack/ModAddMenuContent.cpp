/*
 * The call-out form of the modulation add menu. ModAddMenuColumns builds and lays out the grid
 * from this form's own label texts; this class paints the display background and closes the box
 * after a choice.
 */
#include "widgets/rack/ModAddMenuContent.h"

#include "widgets/rack/AddComp.h"
#include "widgets/rack/AddMenuGrid.h"
#include "widgets/rack/ModAddMenuColumns.h"

namespace
{
// This form names the visible kinds only, the envelope follower as "EnvF".
const char* const labelTexts[] { "LFO", "2DLFO", "RND", "EnvF", "XY", "", "", "", "", "" };
// setUp reads one text per column, so this list must match the column count.
static_assert (std::size (labelTexts) == ModAddMenuColumns::numColumns);
} // namespace

ModAddMenuContent::ModAddMenuContent (AddComp& menuOwner, const std::array<bool, ModIds::numSources>& available) : owner (&menuOwner)
{
    // The label font size 0.65 is a little larger than the popup form's 0.61.
    ModAddMenuColumns::setUp (*this, labels, buttons, labelTexts, 0.65f, available, *labelLook, *buttonLook,
                              [this] (ModId unit)
                              {
                                  // The box is dismissed even when the slot is gone and nothing is
                                  // inserted.
                                  if (owner != nullptr)
                                      owner->resultFromCallOut (unit);
                                  AddMenuGrid::dismissCallOutAround (*this);
                              });
}

ModAddMenuContent::~ModAddMenuContent()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void ModAddMenuContent::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void ModAddMenuContent::resized() { ModAddMenuColumns::layOut (labels, buttons, getWidth(), getHeight()); }
