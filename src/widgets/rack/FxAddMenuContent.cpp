/*
 * Builds the effect add menu as a grid from the categories table: one label per category, with one
 * button per kind under it. Each button is stored at the index of the FxId it adds. The
 * constructor styles every child once and wires clicks to the slot that opened the box. resized
 * walks the same table, so a kind's row is its place in its category's list.
 */
#include "widgets/rack/FxAddMenuContent.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/rack/AddComp.h"
#include "widgets/rack/AddMenuGrid.h"

#include <vector>

namespace
{
// One effect kind: the FxId its button adds, which is also that button's index in buttons, and the
// text on it.
struct Kind
{
    FxId id;
    const char* text;
};

struct Category
{
    const char* label;
    std::vector<Kind> kinds; // top to bottom
};

// Columns follow this array's order, not FxId order: Buffer (38 to 40) sits left of Utils (34 to
// 37).
const Category categories[] {
    { "Delay", { { 1, "Simple" }, { 2, "Grain" }, { 3, "Reso" }, { 4, "Mod" }, { 6, "Filter" } } },
    { "Modulation",
      { { 7, "Chorus" },
        { 8, "TriChorus" },
        { 9, "Vibrato" },
        { 10, "Flanger" },
        { 11, "BBP Flanger" },
        { 12, "Phaser" },
        { 13, "Dual Comb" },
        { 14, "Tremolo/Pan" } } },
    { "Filter", { { 15, "Biquad" }, { 16, "Ladder" }, { 17, "3Band EQ" }, { 18, "Formant" }, { 19, "Tilt EQ" } } },
    { "Drive", { { 20, "Lofi" }, { 21, "Clipper" }, { 22, "OD/Dist" }, { 23, "FoldDist" }, { 24, "PulseMod" } } },
    { "Pitch/Freq", { { 25, "Pitch Shifter" }, { 26, "Freq Shifter" } } },
    { "Dynamics", { { 27, "Compressor" }, { 28, "Gate" }, { 29, "EnvShaper" }, { 30, "Limiter" } } },
    { "Reverb", { { 31, "Reverb" }, { 32, "ModVerb" }, { 33, "TremVerb" } } },
    { "Buffer", { { 38, "Tape Stop" }, { 39, "Reverse" }, { 40, "Repeat" } } },
    { "Utils", { { 34, "Utility" }, { 35, "Haas" }, { 36, "BassMono" }, { 37, "Scope" } } },
};
// Keeps the table and labels the same length, since the constructor and resized both index
// categories by label index.
static_assert (std::size (categories) == FxAddMenuContent::numCategories);

// Built with its column but given no place in it.
constexpr Kind multiTap { 5, "MultiTap" };

// The last value is the number of columns sharing the width, here all nine categories.
constexpr AddMenuGrid::Proportions proportions { 0.02f, 0.109f, 0.02f, FxAddMenuContent::numCategories };
} // namespace

FxAddMenuContent::FxAddMenuContent (AddComp& menuOwner, const std::array<bool, FxIds::numUnits>& available) : owner (&menuOwner)
{
    const auto& t = *colorTheme;
    for (size_t k = 0; k < labels.size(); ++k)
    {
        addAndMakeVisible (labels[k]);
        AddMenuGrid::styleLabel (labels[k], categories[k].label, t.displayBgColor, colour, 0.55f, *labelLook);
    }

    // Takes t and available by reference, which holds because every call happens inside the
    // constructor.
    auto setUp = [this, &t, &available] (const Kind& kind)
    {
        auto& button = buttons[(size_t) kind.id];
        addAndMakeVisible (button);
        AddMenuGrid::styleButton (button, kind.text, t.mainBgColor, colour, 1.2f, 0.48f, available[(size_t) kind.id], *buttonLook);
        button.getProperties().set (QoPropKey::fontFace, "Medium");
        // The id is captured by value, and owner is a SafePointer, so after the slots are rebuilt
        // a click only closes the box.
        button.onClick = [this, id = kind.id]
        {
            if (owner != nullptr)
                owner->resultFromCallOut (id);
            AddMenuGrid::dismissCallOutAround (*this);
        };
    };
    for (const auto& category : categories)
        for (const auto& kind : category.kinds)
            setUp (kind);
    // resized never sets this button's bounds, so it keeps a new component's empty size.
    setUp (multiTap);
}

FxAddMenuContent::~FxAddMenuContent()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

// Truncated fractions of the editor: a 1000 by 600 editor gives a 700 by 300 menu.
juce::Rectangle<int> FxAddMenuContent::sizeFor (juce::Rectangle<int> editorBounds)
{
    // Nine columns of kind names need more room than the modulation menu's five.
    return { (int) ((float) editorBounds.getWidth() * 0.7f), (int) ((float) editorBounds.getHeight() * 0.5f) };
}

void FxAddMenuContent::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }

void FxAddMenuContent::resized()
{
    const auto layout = AddMenuGrid::compute (getWidth(), getHeight(), proportions);
    // Clamped at zero so a box narrower than two margins gets empty labels rather than a negative
    // width.
    const auto innerWidth = juce::jmax (getWidth() - 2 * layout.margin, 0);
    for (int k = 0; k < numCategories; ++k)
    {
        const auto label = layout.label (k, innerWidth, numCategories);
        labels[(size_t) k].setBounds (label);
        int row = 0;
        // Rows restart at 0 for each category: in Delay, Mod (id 4) is row 3 and Filter (id 6) is
        // row 4.
        for (const auto& kind : categories[k].kinds)
            buttons[(size_t) kind.id].setBounds (layout.button (label, row++));
    }
}
