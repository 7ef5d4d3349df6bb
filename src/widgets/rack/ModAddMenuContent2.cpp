#include "widgets/rack/ModAddMenuContent2.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
using Theme = QoVantor_ColorTheme;

// The menu's columns in label order; kinds without buttons lie right of the visible width.
struct MenuColumn
{
    const char* label;
    juce::Colour Theme::*colour;
    ModId firstUnit;
    int numButtons;
};

const MenuColumn columns[] {
    { "LFO", &Theme::lfoColor, ModIds::firstLfo, 8 },
    { "2DLFO", &Theme::twodLfoColor, ModIds::firstTwodLfo, 4 },
    { "RND", &Theme::rndColor, ModIds::firstRnd, 4 },
    { "ENVF", &Theme::envfColor, ModIds::firstEnvf, 4 },
    { "XY", &Theme::xyColor, ModIds::firstXy, 4 },
    { "STPSQ", &Theme::stepSeqColor, ModIds::firstStepSeq, 0 },
    { "GATESQ", &Theme::gateSeqColor, ModIds::firstGateSeq, 0 },
    { "SHAPER", &Theme::shaperColor, ModIds::firstShaper, 0 },
    { "MACRO", &Theme::macroColor, ModIds::firstMacro, 0 },
    { "MATH", &Theme::mathColor, ModIds::firstMath, 0 },
};
static_assert (std::size (columns) == ModAddMenuContent2::numLabels);
constexpr int visibleColumns = 5;
constexpr int buttonRows = 8;
} // namespace

ModAddMenuContent2::ModAddMenuContent2 (int width, int height, juce::Colour, AddComp& menuOwner, const std::array<bool, ModIds::numSources>& available)
    : juce::PopupMenu::CustomComponent (false), idealWidth (width), idealHeight (height), owner (&menuOwner)
{
    const auto& t = *theme;
    for (size_t k = 0; k < labels.size(); ++k)
    {
        auto& label = labels[k];
        const auto colour = t.*columns[k].colour;
        addAndMakeVisible (label);
        label.setLookAndFeel (labelLook);
        label.setText (columns[k].label, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, false);
        label.setColour (juce::Label::backgroundColourId, t.displayBgColor);
        label.setColour (juce::Label::textColourId, colour.brighter (0.3f));
        QoLookProps::writeColour (label, QoPropKey::bgColor, t.displayBgColor);
        label.getProperties().set (QoPropKey::fontSize, 0.61);
        label.getProperties().set (QoPropKey::fontFace, "Medium");
    }

    for (const auto& column : columns)
    {
        const auto colour = t.*column.colour;
        for (int n = 0; n < column.numButtons; ++n)
        {
            const auto unit = column.firstUnit + n;
            auto& button = buttons[(size_t) unit];
            addAndMakeVisible (button);
            button.setButtonText (juce::String (n + 1));
            button.setEnabled (available[(size_t) unit]);
            button.setLookAndFeel (buttonLook);
            button.getProperties().set (QoPropKey::fontSize, 0.7);
            QoLookProps::writeColour (button, QoPropKey::bgColor, t.displayBgColor);
            QoLookProps::writeColour (button, QoPropKey::outlineColor, colour);
            button.setColour (juce::TextButton::buttonOnColourId, colour.brighter (0.5f));
            button.setColour (juce::TextButton::buttonColourId, colour.darker (1.1f));
            button.setColour (juce::TextButton::textColourOffId, colour.brighter (0.8f));
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
            button.onClick = [this, unit]
            {
                if (owner != nullptr)
                    owner->resultFromCallOut (unit);
                triggerMenuItem();
            };
        }
    }
}

ModAddMenuContent2::~ModAddMenuContent2()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void ModAddMenuContent2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void ModAddMenuContent2::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto m = juce::jmax ((int) ((float) H * 0.03f), 2);
    const auto Wi = juce::jmax (W - 2 * m, 0), Hi = juce::jmax (H - 2 * m, 0);
    const auto lw = (int) ((float) Wi * 0.2f);
    const auto lh = juce::jmin ((int) ((float) Hi * 0.08f), Hi);
    for (int k = 0; k < numLabels; ++k)
        labels[(size_t) k].setBounds (m + (Wi - visibleColumns * lw) / 2 + k * lw, m, lw, lh);

    const auto g1 = juce::jmin ((int) ((float) lh * 0.1f), Hi - lh);
    const auto Hb = Hi - lh - g1;
    const auto bh = juce::jmax ((int) ((float) Hb * 0.1f), 0);
    const auto bg = (int) ((float) Hb * 0.02f);
    const auto p = (int) ((float) lw * 0.15f);
    const auto bw = juce::jmax (lw - 2 * p, 0);
    const auto top = m + lh + g1 + (Hb - buttonRows * bh - (buttonRows - 1) * bg) / 2 + m;

    for (size_t k = 0; k < std::size (columns); ++k)
    {
        const auto& label = labels[k];
        for (int n = 0; n < columns[k].numButtons; ++n)
            buttons[(size_t) (columns[k].firstUnit + n)].setBounds (label.getX() + label.getWidth() / 2 - bw / 2, top + n * (bh + bg), bw, bh);
    }
}
