/*
 * Checks the shared colour theme that panels reach through QoGuiBase. It pins fixed ARGB values
 * for the derived shades and the knob velocity offset. It also checks that all panels alive at the
 * same time hold one record, and that a new record is built once none is left. Panel only exposes
 * the inherited colorTheme pointer for these checks.
 */
#include "foundation/QoGuiBase.h"
#include <gtest/gtest.h>

namespace
{
struct Panel : QoGuiBase
{
    const QoVantor_ColorTheme& theme() const { return *colorTheme; }
};
} // namespace

TEST (ColorTheme, derivedShadesHoldTheirValues)
{
    // A SharedResourcePointer shares one instance of its type among all holders that are alive at
    // the same time.
    juce::SharedResourcePointer<QoVantor_ColorTheme> theme;

    struct Case { const char* name; juce::Colour actual; juce::uint32 expected; };
    const Case cases[] = {
        { "rackBgColor", theme->rackBgColor, 0xff202020 },
        { "rackBgBrightColor", theme->rackBgBrightColor, 0xff838383 },
        { "filterAccentColor", theme->filterAccentColor, 0xffd0d0d0 },
        { "filterLabelBgColor", theme->filterLabelBgColor, 0xff3e3e3e },
        { "unitHeaderColor", theme->unitHeaderColor, 0xff414141 },
        { "unitButtonColor", theme->unitButtonColor, 0xff414141 },
        { "modSlotOutlineColor", theme->modSlotOutlineColor, 0xff393939 },
        { "knobTextBoxBgColor", theme->knobTextBoxBgColor, 0xff292929 },
        { "selectorTextOnColor", theme->selectorTextOnColor, 0xff4e4e4e },
        { "filterKnobThumbColor", theme->filterKnobThumbColor, 0xffbdbdbd },
        { "filterKnobTextBoxBgColor", theme->filterKnobTextBoxBgColor, 0xff3c3c3c },
        { "filterModSlotOutlineColor", theme->filterModSlotOutlineColor, 0xff3e3e3e },
        { "rackBgRaisedColor", theme->rackBgRaisedColor, 0xff343434 },
        { "lfoColor", theme->lfoColor, 0xff00a960 },
        { "fxBodyColor", theme->fxBodyColor, 0xff4e4e4e },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual.getARGB(), c.expected) << c.name;

    EXPECT_DOUBLE_EQ (theme->knobVelocityOffset, 0.033);
}

TEST (ColorTheme, panelsShareOneRecordAndANewOneIsBuiltAfterTheLastGoes)
{
    auto first = std::make_unique<Panel>();
    auto second = std::make_unique<Panel>();
    EXPECT_EQ (&first->theme(), &second->theme());

    // With the first panel gone, the second still holds the record, so its values stay readable.
    // After the second is reset no holder remains and the instance is deleted, so the later panel
    // gets a freshly built record with the same shades.
    first.reset();
    EXPECT_EQ (second->theme().unitBodyColor.getARGB(), 0xff4e4e4eu);
    second.reset();

    Panel later;
    EXPECT_EQ (later.theme().rackBgBrightColor.getARGB(), 0xff838383u);
    EXPECT_EQ (later.theme().filterLabelBgColor.getARGB(), 0xff3e3e3eu);
}
