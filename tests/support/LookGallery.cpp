/*
 * Builds a tall component of sample rows, one for each look of the QoCLAF family plus one of
 * icons. Each row shows widgets drawn by that look in several states and sizes, so a test can
 * render a single row to an image. Impl owns the shared look holders and the rows, and build fills
 * the rows in a fixed order. The constructor then adds the rows as children, sizes the gallery to
 * the widest row and checks the row count against numRows. Looks are attached to widgets by raw
 * pointer, so the destructor detaches every look from every widget and drops the rows before
 * Impl's holders go. getRow, getRowName and render let a caller pick a row by index and paint it
 * at a chosen scale.
 */
#include "LookGallery.h"

#include "foundation/lookandfeel/QoCLAF_ComboLooks.h"
#include "foundation/lookandfeel/QoCLAF_GraphicButtons.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_MenuLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "foundation/lookandfeel/QoCLAF_TabbedComp.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "foundation/lookandfeel/QoCLAF_WaveformButtons.h"

namespace
{
// The state a sample widget is shown in. Sliders act only on disabled and bipolar, so a slider
// given on looks like normal. Buttons act on on (toggle state), hover (forced mouse-over) and
// disabled.
enum class State
{
    normal,
    hover,
    on,
    disabled,
    bipolar
};

// Excludes bipolar, which has no meaning for buttons; buttonRow walks this list twice, giving
// eight buttons per row before any extras.
constexpr State allButtonStates[] = { State::normal, State::hover, State::on, State::disabled };
// Every row is 56 px high, so the gallery's height is 56 times the row count.
constexpr int rowHeight = 56;
// Left column for the row's name; the first cell starts at x = 170, and the name is drawn in the
// 162 px before it.
constexpr int nameWidth = 170;

using Props = std::initializer_list<std::pair<const char*, juce::var>>;

// Copies each pair into the component's property set; a later pair with the same key overwrites an
// earlier one.
void applyProps (juce::Component& c, Props props)
{
    for (const auto& [key, value] : props)
        c.getProperties().set (key, value);
}

// The colours the panels give their widgets, taken from the editor's theme.
void colourButton (juce::Button& b)
{
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    b.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
}

void colourSlider (juce::Slider& s)
{
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff222222));
    s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbdbdbd));
    s.setColour (juce::Slider::trackColourId, juce::Colour (0xff00a960));
    s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffd0d0d0));
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff3c3c3c));
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffa0a0a0));
}

// A widget that paints the popup-menu hooks of a look directly: a menu is a window of
// its own, so the gallery shows its background and a few kinds of items in place.
class MenuSample : public juce::Component
{
public:
    // Holds the look by reference, so the look must outlive the sample; Impl's holders do.
    MenuSample (juce::LookAndFeel& lf, juce::StringArray items) : look (lf), texts (std::move (items)) {}

    void paint (juce::Graphics& g) override
    {
        look.drawPopupMenuBackground (g, getWidth(), getHeight());
        // Splits the inner height evenly among the items: 52 px with six items gives (52 - 4) / 6
        // = 8 px each. With no items the divisor is 1, the loop does nothing and only the
        // background shows.
        const int itemHeight = (getHeight() - 4) / juce::jmax (1, texts.size());
        for (int i = 0; i < texts.size(); ++i)
        {
            // Restores the graphics state after each item, so colour, font or clip changes made by
            // the look do not carry over to the next item.
            juce::Graphics::ScopedSaveState save (g);
            const juce::Rectangle<int> area (2, 2 + i * itemHeight, getWidth() - 4, itemHeight);
            const auto text = texts[i];
            // Item texts encode their kind: "-" is a separator, a leading "~" marks it inactive,
            // and a trailing ">" gives a submenu arrow. Item 1 is highlighted, item 0 ticked, and
            // item 2 shows "Ctrl+S". The markers are stripped before drawing, so "More>" is drawn
            // as "More".
            look.drawPopupMenuItem (g, area, text == "-", ! text.startsWith ("~"), i == 1, i == 0, text.endsWith (">"),
                                    text.removeCharacters ("~>"), i == 2 ? "Ctrl+S" : "", nullptr, nullptr);
        }
    }

private:
    juce::LookAndFeel& look;
    juce::StringArray texts;
};

class IconSample : public juce::Component
{
public:
    // Draws every icon in enum order as a square cell of height - 4 px at a pitch of cell + 4 px.
    // At the 28 px height used below, cell i starts at x = 2 + 28 i; the row gives 44 × 28 px,
    // room for 44 cells.
    void paint (juce::Graphics& g) override
    {
        const auto n = static_cast<int> (QoIcon::numIcons);
        const auto cell = static_cast<float> (getHeight()) - 4.0f;
        for (int i = 0; i < n; ++i)
        {
            const auto& p = icons->get (static_cast<QoIcon> (i));
            const juce::Rectangle<float> area (2.0f + static_cast<float> (i) * (cell + 4.0f), 2.0f, cell, cell);
            g.setColour (juce::Colour (0xff2a2a2a));
            g.fillRect (area);
            g.setColour (juce::Colour (0xffd0d0d0));
            // Scales each path to fit its cell inset by 2 px while keeping its proportions.
            g.fillPath (p, p.getTransformToScaleToFit (area.reduced (2.0f), true));
        }
    }

private:
    // Shares one QoIconPaths instance with any other holder in the process.
    juce::SharedResourcePointer<QoIconPaths> icons;
};

class Row : public juce::Component
{
public:
    explicit Row (juce::String rowName) : name (std::move (rowName)) {}

    // Sizes the widget, keeps ownership in cells and returns it as its own type for further
    // set-up. Its position is left to resized.
    template <typename Widget>
    Widget& add (std::unique_ptr<Widget> w, int width, int height)
    {
        w->setSize (width, height);
        auto& ref = *w;
        addAndMakeVisible (ref);
        cells.push_back (std::move (w));
        return ref;
    }

    // Background, then the name in the left column, then a 1 px divider along the bottom edge.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff303030));
        g.setColour (juce::Colour (0xffc3c3c3));
        g.setFont (juce::Font ("Regular", 13.0f, juce::Font::plain));
        g.drawText (name, 6, 0, nameWidth - 8, getHeight(), juce::Justification::centredLeft);
        g.setColour (juce::Colour (0xff202020));
        g.fillRect (0, getHeight() - 1, getWidth(), 1);
    }

    // Lays cells out left to right from nameWidth with an 8 px gap, each centred vertically: a 20
    // px button in a 56 px row sits at y = 18.
    void resized() override
    {
        int x = nameWidth;
        for (auto& c : cells)
        {
            c->setTopLeftPosition (x, (getHeight() - c->getHeight()) / 2);
            x += c->getWidth() + 8;
        }
    }

    // Repeats resized's walk so the two agree. For two 180 px cells it gives 170 + 188 + 188 =
    // 546, which includes the trailing gap.
    int contentWidth() const
    {
        int x = nameWidth;
        for (const auto& c : cells)
            x += c->getWidth() + 8;
        return x;
    }

    // Public so that getRowName can read it; fixed at construction.
    const juce::String name;

private:
    std::vector<std::unique_ptr<juce::Component>> cells;
};
} // namespace

// Holds every look a row uses, the rows themselves and the helpers that build typed samples into a
// row.
struct LookGallery::Impl
{
    // Look holders first, so the widgets that use them are destroyed before them.
    juce::SharedResourcePointer<QoCLAF_Base> base;
    // Each holder shares one instance of its look type across the process and keeps it alive while
    // the holder exists. Widgets below point at these instances.
    juce::SharedResourcePointer<QoCLAF_Label> label;
    juce::SharedResourcePointer<QoCLAF_Label2> label2;
    juce::SharedResourcePointer<QoCLAF_MenuLabel> menuLabel;
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> verticalLabel;
    juce::SharedResourcePointer<QoCLAF_SvgLabel> svgLabel;
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> infoLabel;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> tooltipLabel;
    juce::SharedResourcePointer<QoCLAF_PopupMenu> popupMenu;
    juce::SharedResourcePointer<QoCLAF_ModAssignMenu> assignMenu;
    juce::SharedResourcePointer<QoCLAF_PopupMenu2> popupMenu2;
    juce::SharedResourcePointer<QoCLAF_Scrollbar> scrollbar;
    juce::SharedResourcePointer<QoCLAF_Numbox> numbox;
    juce::SharedResourcePointer<QoCLAF_Numbox2> numbox2;
    juce::SharedResourcePointer<QoCLAF_BarSlider> barSlider;
    juce::SharedResourcePointer<QoCLAF_NormKnob> normKnob;
    juce::SharedResourcePointer<QoCLAF_FlatKnob> flatKnob;
    juce::SharedResourcePointer<QoCLAF_MacroKnob> macroKnob;
    juce::SharedResourcePointer<QoCLAF_MasterKnob> masterKnob;
    juce::SharedResourcePointer<QoCLAF_BpKnob> bpKnob;
    juce::SharedResourcePointer<QoCLAF_ModKnob> modKnob;
    juce::SharedResourcePointer<QoCLAF_WaveformButton> waveButton;
    juce::SharedResourcePointer<QoCLAF_WaveformButton2> waveButton2;
    juce::SharedResourcePointer<QoCLAF_SvgButton> svgButton;
    juce::SharedResourcePointer<QoCLAF_LockButton> lockButton;
    juce::SharedResourcePointer<QoCLAF_CircleArrowButton> circleArrowButton;
    juce::SharedResourcePointer<QoCLAF_PauseButton> pauseButton;
    juce::SharedResourcePointer<QoCLAF_SyncButton> syncButton;
    juce::SharedResourcePointer<QoCLAF_DiceButton> diceButton;
    juce::SharedResourcePointer<QoCLAF_ClearButton> clearButton;
    juce::SharedResourcePointer<QoCLAF_BackButton> backButton;
    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrowButton;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButton;
    juce::SharedResourcePointer<QoCLAF_CtrlPanelButton> ctrlPanelButton;
    juce::SharedResourcePointer<QoCLAF_PresetButton> presetButton;
    juce::SharedResourcePointer<QoCLAF_DirButton> dirButton;
    juce::SharedResourcePointer<QoCLAF_FiltTypeButton> filtTypeButton;
    juce::SharedResourcePointer<QoCLAF_ModSelButton> modSelButton;
    juce::SharedResourcePointer<QoCLAF_MacroButton> macroButton;
    juce::SharedResourcePointer<QoCLAF_PrePostButton> prePostButton;
    juce::SharedResourcePointer<QoCLAF_PosOrNegButton> posOrNegButton;
    juce::SharedResourcePointer<QoCLAF_AbButton> abButton;
    juce::SharedResourcePointer<QoCLAF_GridButton> gridButton;
    juce::SharedResourcePointer<QoCLAF_ShapeButton> shapeButton;
    juce::SharedResourcePointer<QoCLAF_FilterModeButton> filterModeButton;
    juce::SharedResourcePointer<QoCLAF_BbpWaveformButton> bbpWaveButton;
    juce::SharedResourcePointer<QoCLAF_RotDirButton> rotDirButton;
    juce::SharedResourcePointer<QoCLAF_GateSeqDirButton> gateSeqDirButton;
    juce::SharedResourcePointer<QoCLAF_FiltRouteButton> filtRouteButton;
    juce::SharedResourcePointer<QoCLAF_TabbedComp> tabbedComp;
    juce::SharedResourcePointer<QoCLAF_GateSeqSizeMenu> gateSeqSizeMenu;
    juce::SharedResourcePointer<QoCLAF_StepShapeMenu> stepShapeMenu;
    juce::SharedResourcePointer<QoCLAF_MSlider> mSlider;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeSlider;
    juce::SharedResourcePointer<QoCLAF_RangeSlider2> rangeSlider2;
    juce::SharedResourcePointer<QoCLAF_HoriSlider> horiSlider;
    juce::SharedResourcePointer<QoCLAF_HoriSlider2> horiSlider2;
    juce::SharedResourcePointer<QoCLAF_XoverSlider> xoverSlider;

    // A row's index here is its index for getRow and getRowName. The rows live on the heap, so
    // references returned by row stay valid as more rows are pushed.
    std::vector<std::unique_ptr<Row>> rows;

    // Appends a new row and returns it for filling. Helpers that add cells afterwards through
    // rows.back() rely on being called right after the row they extend.
    Row& row (const juce::String& name)
    {
        rows.push_back (std::make_unique<Row> (name));
        return *rows.back();
    }

    static void setState (juce::Component& c, State s)
    {
        // Only disabled has an effect here; hover, on and bipolar are handled by the callers.
        c.setEnabled (s != State::disabled);
    }

    // The toggle state is set without notification, and only State::on sets it. Hover is faked by
    // setting the button's state directly, since no mouse is over it.
    juce::TextButton& button (Row& r, juce::LookAndFeel& lf, const juce::String& text, State s, int w, int h, Props props = {})
    {
        auto& b = r.add (std::make_unique<juce::TextButton> (text), w, h);
        b.setLookAndFeel (&lf);
        colourButton (b);
        applyProps (b, props);
        b.setClickingTogglesState (true);
        b.setToggleState (s == State::on, juce::dontSendNotification);
        setState (b, s);
        if (s == State::hover)
            b.setState (juce::Button::buttonOver);
        return b;
    }

    // Builds four states at w × h, then the same four at twice the size with the height capped at
    // 48, then one normal button per extra text. A 20 × 36 button therefore doubles to 40 × 48,
    // because 72 exceeds the cap.
    void buttonRow (const juce::String& name, juce::LookAndFeel& lf, const juce::String& text, int w, int h, Props props = {},
                    juce::StringArray extraTexts = {})
    {
        auto& r = row (name);
        for (auto s : allButtonStates)
            button (r, lf, text, s, w, h, props);
        for (auto s : allButtonStates)
            button (r, lf, text, s, 2 * w, 2 * h > 48 ? 48 : 2 * h, props);
        for (const auto& t : extraTexts)
            button (r, lf, t, State::normal, w, h, props);
    }

    // Sets the range to 0..1 and the arc from 1.25π to 2.75π, a 1.5π sweep that stops at its ends.
    // A value outside 0..1 is clamped by setValue, so callers that widen the range afterwards must
    // set the value again.
    juce::Slider& slider (Row& r, juce::LookAndFeel& lf, juce::Slider::SliderStyle style, double value, State s, int w, int h,
                          Props props = {}, const juce::String& name = "Cutoff")
    {
        auto& sl = r.add (std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox), w, h);
        sl.setName (name);
        sl.setLookAndFeel (&lf);
        colourSlider (sl);
        sl.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
        sl.setRange (0.0, 1.0);
        sl.setValue (value, juce::dontSendNotification);
        sl.setNumDecimalPlacesToDisplay (2);
        applyProps (sl, props);
        if (s == State::bipolar)
            sl.getProperties().set ("iscenter", true);
        setState (sl, s);
        return sl;
    }

    // Builds six knobs: plain, on with two modulation rings, disabled, bipolar "Pan", bipolar with
    // rings "Res", and a two-thirds copy (48 px becomes 32 px).
    void knobRow (const juce::String& name, juce::LookAndFeel& lf, int w, int h)
    {
        auto& r = row (name);
        const Props rings { { "Mod1", 0.5 }, { "mod1trkcolor", "ff00a960" }, { "Mod2", -0.3 }, { "polindex2", 1 },
                            { "mod2trkcolor", "0xfffa8128" } };
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.3, State::normal, w, h);
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.75, State::on, w, h, rings);
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.3, State::disabled, w, h);
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.5, State::bipolar, w, h, {}, "Pan");
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.6, State::bipolar, w, h, rings, "Res");
        slider (r, lf, juce::Slider::RotaryHorizontalVerticalDrag, 0.6, State::normal, 2 * w / 3, 2 * h / 3, rings);
    }

    // Builds normal and disabled labels at 1x and 2x size, with the height capped at 48: a 16 × 48
    // vertical label is 32 × 48 at 2x.
    void labelRow (const juce::String& name, juce::LookAndFeel& lf, const juce::String& text, int w, int h, Props props = {})
    {
        auto& r = row (name);
        for (auto s : { State::normal, State::disabled })
        {
            for (auto scale : { 1, 2 })
            {
                auto& l = r.add (std::make_unique<juce::Label> (juce::String(), text), w * scale, juce::jmin (48, h * scale));
                l.setLookAndFeel (&lf);
                l.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
                l.setColour (juce::Label::backgroundColourId, juce::Colour (0xff4e4e4e));
                l.setJustificationType (juce::Justification::centred);
                applyProps (l, props);
                setState (l, s);
            }
        }
    }

    // Fills the rows in a fixed order; that order sets each row's index, and the total must equal
    // numRows, which the constructor asserts.
    void build()
    {
        labelRow ("QoCLAF_Label", *label, "Cutoff", 80, 20);
        labelRow ("QoCLAF_Label2", *label2, "Macro 1", 80, 20, { { "bgcolor", "ff4e4e4e" }, { "outline", 1 } });
        labelRow ("QoCLAF_MenuLabel", *menuLabel, "Presets", 80, 20);
        labelRow ("QoCLAF_VerticalLabel", *verticalLabel, "LFO", 16, 48, { { "bgcolor", "ff00a960" } });
        labelRow ("QoCLAF_SvgLabel", *svgLabel, "Duck", 24, 20, { { "bgcolor", "ff222222" } });
        // Extends the SvgLabel row just built, so this loop must stay directly after that
        // labelRow.
        for (auto text : { "Up", "Down" })
        {
            auto& l = rows.back()->add (std::make_unique<juce::Label> (juce::String(), text), 24, 20);
            l.setLookAndFeel (&svgLabel.get());
            l.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
            l.getProperties().set ("bgcolor", "ff222222");
        }
        labelRow ("QoCLAF_InfoSvgLabel", *infoLabel, "", 20, 20);
        labelRow ("QoCLAF_TooltipLabel", *tooltipLabel, "Drag to change the cutoff", 160, 20);

        // These colours go on the shared look instance, so they reach every user of that look in
        // the process, not just this gallery.
        popupMenu->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
        popupMenu->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
        popupMenu->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
        popupMenu->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));
        {
            auto& r = row ("QoCLAF_PopupMenu");
            r.add (std::make_unique<MenuSample> (*popupMenu, juce::StringArray { "Preset", "Save", "Delete This Module", "-", "~Locked", "More>" }), 180, 52);
            // The same kinds of items drawn by the family's base look, for comparison in one row.
            r.add (std::make_unique<MenuSample> (*base, juce::StringArray { "Init", "Load", "Save As", "-", "~Rename", "Folder>" }), 180, 52);
        }
        {
            auto& r = row ("QoCLAF_ModAssignMenu");
            r.add (std::make_unique<MenuSample> (*assignMenu, juce::StringArray { "LFO3", "2DLFO X1", "RND2", "ENVF1", "XY PAD Y2", "Clear" }), 180, 52);
            r.add (std::make_unique<MenuSample> (*assignMenu, juce::StringArray { "STEP SEQ1", "SHAPER2", "MACRO3", "GATE SEQ4", "~MATH1", "Clear" }), 180, 52);
        }
        {
            auto& r = row ("QoCLAF_PopupMenu2");
            // An empty list draws the background alone.
            r.add (std::make_unique<MenuSample> (*popupMenu2, juce::StringArray {}), 180, 48);
        }
        {
            auto& r = row ("QoCLAF_Scrollbar");
            for (auto vertical : { false, true })
            {
                // A horizontal bar of 200 × 10 and a vertical one of 10 × 48, both showing the
                // span 20..35 of 0..100.
                auto& bar = r.add (std::make_unique<juce::ScrollBar> (vertical), vertical ? 10 : 200, vertical ? 48 : 10);
                bar.setLookAndFeel (&scrollbar.get());
                bar.setRangeLimits (0.0, 100.0);
                bar.setCurrentRange (20.0, 35.0);
                bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff202020).brighter (0.12f));
                bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));
            }
        }

        for (auto [name, lf] : { std::pair<const char*, juce::LookAndFeel*> { "QoCLAF_Numbox", &numbox.get() },
                                 { "QoCLAF_Numbox2", &numbox2.get() } })
        {
            auto& r = row (name);
            const auto thumb = Props { { "outline", 1 } };
            auto add = [&] (double v, State s, int w, int h, Props p) {
                // slider clamps -0.6 to 0 in its 0..1 range, so the value is set again once the
                // range is -1..1.
                auto& sl = slider (r, *lf, juce::Slider::RotaryHorizontalVerticalDrag, v, s, w, h, p);
                sl.setRange (-1.0, 1.0);
                sl.setValue (v, juce::dontSendNotification);
                sl.setColour (juce::Slider::thumbColourId, juce::Colour (0x60d0d0d0));
            };
            add (0.4, State::normal, 60, 18, thumb);
            add (-0.6, State::normal, 60, 18, {});
            add (0.4, State::disabled, 60, 18, thumb);
            add (0.5, State::normal, 60, 18, { { "biflag", 1.0 } });
            add (-0.5, State::normal, 60, 18, { { "biflag", 1.0 } });
            add (0.8, State::normal, 120, 40, { { "biflag", 1.0 }, { "outline", 1 } });
        }
        {
            auto& r = row ("QoCLAF_BarSlider");
            // Three bars: value 0.3 normal, 0.8 on and 0.5 disabled.
            for (auto [v, s] : { std::pair<double, State> { 0.3, State::normal }, { 0.8, State::on }, { 0.5, State::disabled } })
            {
                auto& sl = slider (r, *barSlider, juce::Slider::RotaryHorizontalVerticalDrag, v, s, 100, 12);
                sl.setRange (0.0, 1.0);
                sl.setValue (v, juce::dontSendNotification);
            }
        }

        knobRow ("QoCLAF_NormKnob", *normKnob, 48, 48);
        knobRow ("QoCLAF_FlatKnob", *flatKnob, 48, 48);
        knobRow ("QoCLAF_MacroKnob", *macroKnob, 48, 48);
        knobRow ("QoCLAF_MasterKnob", *masterKnob, 48, 48);
        knobRow ("QoCLAF_BpKnob", *bpKnob, 48, 48);
        {
            auto& r = row ("QoCLAF_ModKnob");
            // Range -1..1 with a wider arc of 1.05π..2.95π. The value is set again after the range
            // because slider clamped it to 0..1.
            auto add = [&] (double v, State s, int size, Props p) {
                auto& sl = slider (r, *modKnob, juce::Slider::RotaryHorizontalVerticalDrag, v, s, size, size, p);
                sl.setRange (-1.0, 1.0);
                sl.setRotaryParameters (1.05f * juce::MathConstants<float>::pi, 2.95f * juce::MathConstants<float>::pi, true);
                sl.setValue (v, juce::dontSendNotification);
                sl.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff4e4e4e));
                sl.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff292929));
            };
            add (0.0, State::normal, 24, {});
            add (0.6, State::normal, 24, { { "modsrc", "L1" } });
            add (-0.4, State::normal, 24, { { "modsrc", "3" } });
            add (-0.5, State::bipolar, 24, { { "modsrc", "X2" }, { "polindex", 1 } });
            add (0.5, State::disabled, 24, { { "modsrc", "L1" } });
            add (0.5, State::normal, 24, { { "modsrc", "L1" }, { "indicator", 1 } });
            add (0.7, State::normal, 48, { { "modsrc", "E4" } });
        }

        // One button for each name the look reports, with i = 1 on and i = 2 hover. Connected
        // edges join them into a strip: the first joins only on its right, the last only on its
        // left.
        for (auto [name, lf] : { std::pair<const char*, QoCLAF_WaveformButton*> { "QoCLAF_WaveformButton", &waveButton.get() },
                                 { "QoCLAF_WaveformButton2", &waveButton2.get() } })
        {
            auto& r = row (name);
            // Each look with its own keys: the second one knows "Down" where the first knows "Up".
            const auto& waves = lf->getWaveNames();
            for (int i = 0; i < waves.size(); ++i)
            {
                auto& b = button (r, *lf, waves[i], i == 1 ? State::on : i == 2 ? State::hover : State::normal, 30, 20,
                                  { { "outlinecolor", "ff000000" } });
                b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < waves.size() - 1 ? juce::Button::ConnectedOnRight : 0));
            }
            // Two more outside the strip: a disabled one and a double-size one that is on.
            button (r, *lf, "Sin", State::disabled, 30, 20);
            button (r, *lf, "Tri", State::on, 60, 40);
        }

        // Builds the standard eight power buttons, then extends the same row with one normal
        // button for each further icon name.
        buttonRow ("QoCLAF_SvgButton", *svgButton, "", 20, 20, { { "svgname", "power" }, { "scale", 0.85 } });
        {
            auto& r = *rows.back();
            for (auto icon : { "minimize", "menu", "<", ">", "mod", "show", "sync", "rev", "lock" })
                button (r, *svgButton, "", State::normal, 20, 20, { { "svgname", icon } });
        }
        buttonRow ("QoCLAF_LockButton", *lockButton, "", 22, 22);
        buttonRow ("QoCLAF_CircleArrowButton", *circleArrowButton, "", 20, 20, {}, {});
        // Appends to the row just built, as do the other rows.back() calls below.
        button (*rows.back(), *circleArrowButton, "", State::normal, 20, 20, { { "svgname", "cate" } });
        buttonRow ("QoCLAF_PauseButton", *pauseButton, "", 22, 22);
        button (*rows.back(), *pauseButton, "", State::normal, 22, 22, { { "svgname", "reverse" } });
        button (*rows.back(), *pauseButton, "", State::normal, 22, 22, { { "svgname", "repeat" } });
        buttonRow ("QoCLAF_SyncButton", *syncButton, "", 22, 22);
        buttonRow ("QoCLAF_DiceButton", *diceButton, "", 22, 22);
        buttonRow ("QoCLAF_ClearButton", *clearButton, "", 18, 18);
        buttonRow ("QoCLAF_BackButton", *backButton, "", 22, 22, { { "bgcolor", "ff4e4e4e" }, { "outlinecolor", "ff202020" } });
        buttonRow ("QoCLAF_ArrowButton", *arrowButton, "<", 22, 22, { { "bgcolor", "ff4e4e4e" } }, { ">" });
        buttonRow ("QoCLAF_LfoButton", *lfoButton, "Bi", 20, 20, {},
                   { "Sync", "Phi", "Exp", "Sat", "SC", "Lin", "Ext", "Open", "Close", "Connect", "Trash", "Dice", "Add", "xfb",
                     "inv", "pingpong", "duck", "----" });
        buttonRow ("QoCLAF_CtrlPanelButton", *ctrlPanelButton, "Save", 44, 20, {}, {});
        for (auto t : { "Menu", "Trash", "Dice" })
            button (*rows.back(), *ctrlPanelButton, t, State::normal, 24, 20, { { "svg", 1 } });
        buttonRow ("QoCLAF_PresetButton", *presetButton, "Save", 50, 20, {}, { "<", ">", "Undo", "Redo", "Menu", "Bottom" });
        buttonRow ("QoCLAF_DirButton", *dirButton, "Free", 40, 18, { { "outlinecolor", "ff202020" } });
        buttonRow ("QoCLAF_FiltTypeButton", *filtTypeButton, "SVF", 40, 18, { { "cornerfactor", 8 } });
        buttonRow ("QoCLAF_ModSelButton", *modSelButton, "LFO", 40, 20);
        buttonRow ("QoCLAF_MacroButton", *macroButton, "M1", 36, 30);
        buttonRow ("QoCLAF_PrePostButton", *prePostButton, "", 50, 18, { { "outlinecolor", "ff000000" } });
        buttonRow ("QoCLAF_PosOrNegButton", *posOrNegButton, "", 40, 18);
        buttonRow ("QoCLAF_AbButton", *abButton, "", 20, 36);
        buttonRow ("QoCLAF_GridButton", *gridButton, "", 18, 18);
        buttonRow ("QoCLAF_ShapeButton", *shapeButton, "1", 24, 20, {}, { "0", "2", "3", "4", "5", "6", "9" });
        buttonRow ("QoCLAF_FilterModeButton", *filterModeButton, "LP", 28, 20, {}, { "BP", "HP", "NOTCH", "LO", "BELL", "HI" });
        buttonRow ("QoCLAF_BbpWaveformButton", *bbpWaveButton, "Up", 28, 20, {}, { "Down" });
        buttonRow ("QoCLAF_RotDirButton", *rotDirButton, "1", 22, 22, {}, { "2" });
        buttonRow ("QoCLAF_GateSeqDirButton", *gateSeqDirButton, "", 22, 22);
        buttonRow ("QoCLAF_FiltRouteButton", *filtRouteButton, "", 48, 24);

        {
            // Top and bottom tab bars, each with three tabs appended at the end (-1) and the
            // second tab, "3BP", selected.
            auto& r = row ("QoCLAF_TabbedComp");
            for (auto orientation : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtBottom })
            {
                auto& bar = r.add (std::make_unique<juce::TabbedButtonBar> (orientation), 260, 24);
                bar.setLookAndFeel (&tabbedComp.get());
                bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff101010));
                for (auto t : { "SVF", "3BP", "Dual" })
                    bar.addTab (t, juce::Colour (0xff4e4e4e), -1);
                bar.setCurrentTabIndex (1, false);
            }
        }

        for (auto [name, lf] : { std::pair<const char*, juce::LookAndFeel*> { "QoCLAF_GateSeqSizeMenu", &gateSeqSizeMenu.get() },
                                 { "QoCLAF_StepShapeMenu", &stepShapeMenu.get() } })
        {
            auto& r = row (name);
            // The row's name decides which item list and which selection step it uses.
            const bool sizes = juce::String (name).contains ("Size");
            const juce::StringArray items = sizes ? juce::StringArray { "4", "8", "16", "32" }
                                                  : juce::StringArray { "flat", "down", "downc", "downc2", "up", "upc", "upc2" };
            for (int i = 0; i < 4; ++i)
            {
                // Four boxes, the last one double size (80 × 44). Item IDs start at 1, and the
                // third box is disabled.
                auto& box = r.add (std::make_unique<juce::ComboBox>(), i == 3 ? 80 : 40, i == 3 ? 44 : 22);
                box.setLookAndFeel (lf);
                box.addItemList (items, 1);
                // Sizes select indices 0..3, i.e. "4" to "32"; shapes step by two to "flat",
                // "downc", "up" and "upc2".
                box.setSelectedItemIndex (sizes ? i : 2 * i, juce::dontSendNotification);
                box.getProperties().set ("bgcolor", "ff222222");
                box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffd0d0d0));
                box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff4e4e4e));
                box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff101010));
                box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffd0d0d0));
                box.setEnabled (i != 2);
            }
        }

        {
            auto& r = row ("QoCLAF_MSlider");
            // A step's value, its properties and the state applied after creation.
            struct Step { double v; Props p; State s; };
            const Step steps[] = {
                { 0.8, { { "shape", 0 } }, State::normal },
                { 0.6, { { "shape", 1 }, { "output", 0.5 } }, State::normal },
                { 0.7, { { "shape", 2 } }, State::normal },
                { 0.9, { { "shape", 3 }, { "gate", 0.5 } }, State::normal },
                { 0.7, { { "shape", 4 } }, State::normal },
                { 0.5, { { "shape", 5 } }, State::normal },
                { 0.6, { { "shape", 6 }, { "output", 0.0 } }, State::normal },
                { 0.8, { { "biflag", 1 }, { "shape", 2 } }, State::bipolar },
                { 0.2, { { "biflag", 1 }, { "shape", 4 } }, State::bipolar },
                { 0.5, { { "biflag", 1 } }, State::bipolar },
                { 0.7, { { "shape", 9 } }, State::normal },
                { 0.7, { { "shape", 1 } }, State::disabled },
            };
            for (const auto& st : steps)
            {
                // Every step is built as normal and gets its state only afterwards, so the bipolar
                // steps get no "iscenter" and show as centred only through their "biflag"
                // property.
                auto& sl = slider (r, *mSlider, juce::Slider::LinearBarVertical, st.v, State::normal, 18, 48, st.p);
                sl.setRange (0.0, 1.0);
                sl.setValue (st.v, juce::dontSendNotification);
                sl.setColour (juce::Slider::thumbColourId, juce::Colour (0xff915da3));
                sl.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack); // JUCE frames bar sliders in it
                sl.getProperties().set ("bgcolor", "ff303030");
                setState (sl, st.s);
            }
        }

        // Three two-value looks, two heights × two states each. The first spans 0..15, so its
        // thumbs sit at 3 and 10.5; the others span 0..1, with thumbs at 0.2 and 0.7.
        for (auto [name, lf, range] : { std::tuple<const char*, juce::LookAndFeel*, double> { "QoCLAF_RangeSlider", &rangeSlider.get(), 15.0 },
                                        { "QoCLAF_RangeSlider2", &rangeSlider2.get(), 1.0 },
                                        { "QoCLAF_XoverSlider", &xoverSlider.get(), 1.0 } })
        {
            auto& r = row (name);
            for (auto s : { State::normal, State::disabled })
            {
                for (auto h : { 12, 24 })
                {
                    auto& sl = r.add (std::make_unique<juce::Slider> (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox), 160, h);
                    sl.setLookAndFeel (lf);
                    colourSlider (sl);
                    sl.setRange (0.0, range);
                    sl.setMinAndMaxValues (0.2 * range, 0.7 * range, juce::dontSendNotification);
                    setState (sl, s);
                }
            }
        }

        for (auto [name, lf] : { std::pair<const char*, juce::LookAndFeel*> { "QoCLAF_HoriSlider", &horiSlider.get() },
                                 { "QoCLAF_HoriSlider2", &horiSlider2.get() } })
        {
            auto& r = row (name);
            // The two ends, a middle value that is on, and one disabled.
            for (auto [v, s] : { std::pair<double, State> { 0.0, State::normal }, { 0.6, State::normal }, { 1.0, State::on }, { 0.4, State::disabled } })
            {
                auto& sl = slider (r, *lf, juce::Slider::LinearHorizontal, v, s, 120, 16);
                sl.setRange (0.0, 1.0);
                sl.setValue (v, juce::dontSendNotification);
            }
        }

        {
            auto& r = row ("Icons");
            // The row is 44 × 28 px, a cell pitch of 28 with room for 44 icons.
            r.add (std::make_unique<IconSample>(), 44 * 28, 28);
        }
    }
};

LookGallery::LookGallery() : impl (std::make_unique<Impl>())
{
    // As in the editor: every font resolves through the family's base look.
    QoCLAF_Base::setAsDefault (&impl->base.get());
    // Runs after the default look is set, so widgets created during build already resolve through
    // it.
    impl->build();
    // The gallery is never narrower than 400 px, even when every row is shorter.
    int width = 400;
    for (auto& r : impl->rows)
    {
        addAndMakeVisible (*r);
        width = juce::jmax (width, r->contentWidth());
    }
    jassert (getNumRows() == numRows);
    // Setting the size calls resized, which stacks the rows.
    setSize (width, rowHeight * getNumRows());
}

// clear walks the whole child tree through a std::function that captures itself by reference. The
// rows are then destroyed while Impl's holders still exist, and the default look is reset so that
// it no longer points at a base look the holder may release.
LookGallery::~LookGallery()
{
    // Widgets drop their looks before the look holders go.
    std::function<void (juce::Component&)> clear = [&clear] (juce::Component& c) {
        c.setLookAndFeel (nullptr);
        for (auto* child : c.getChildren())
            clear (*child);
    };
    clear (*this);
    impl->rows.clear();
    QoCLAF_Base::setAsDefault (nullptr);
}

int LookGallery::getNumRows() const
{
    return static_cast<int> (impl->rows.size());
}

// index must lie in 0..getNumRows() - 1, as with getRowName; neither checks it.
juce::Component& LookGallery::getRow (int index)
{
    return *impl->rows[static_cast<size_t> (index)];
}

juce::String LookGallery::getRowName (int index) const
{
    return impl->rows[static_cast<size_t> (index)]->name;
}

void LookGallery::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff303030));
}

// Stacks the rows at full width, each rowHeight tall: row 3 starts at y = 168.
void LookGallery::resized()
{
    int y = 0;
    for (auto& r : impl->rows)
    {
        r->setBounds (0, y, getWidth(), rowHeight);
        y += rowHeight;
    }
}

// Paints any component, such as a single row, into a cleared ARGB image of its size times scale,
// rounded. A 546 × 56 row at scale 2 gives 1092 × 112.
juce::Image LookGallery::render (juce::Component& c, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (c.getWidth()) * scale),
                       juce::roundToInt (static_cast<float> (c.getHeight()) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // Paints the component and its children in the component's own coordinates, under the scale
    // transform added just above.
    c.paintEntireComponent (g, true);
    return image;
}
