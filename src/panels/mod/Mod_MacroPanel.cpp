/*
 * Runs a macro unit panel that shows one to four macro controls. Their number is held in a hidden
 * slider bound to the unit's "y0" parameter. The add and delete buttons change that count within
 * one undo step. Any change to it, whether from a click, undo, redo or a load, reaches
 * valueChanged, which lays out the whole rack again because the panel's width follows the count.
 * Each macro gets its own parameter head, derived from this unit's index among the macro units.
 */
#include "panels/mod/Mod_MacroPanel.h"

#include "panels/mod/Mod_MainPanel.h"
#include "plugin/QoParamAttacher.h"

namespace
{
// Panel width over the row height by the number of macros shown.
constexpr float widthFactors[Mod_MacroPanel::numMacros] { 142.0f / 199.0f, 243.0f / 199.0f, 343.0f / 199.0f,
                                                          443.0f / 199.0f };
// Wait before the rack scrolls the panel into view after a click.
constexpr int viewPosDelayMs = 20;

// A minus (or plus) in a 24 x 24 box.
juce::Path signIcon (bool plus)
{
    juce::Path p;
    p.addRectangle (5.0f, 11.0f, 14.0f, 2.0f);
    if (plus)
        p.addRectangle (11.0f, 5.0f, 2.0f, 14.0f);
    p.setUsingNonZeroWinding (true);
    return p;
}
} // namespace

Mod_MacroPanel::Mod_MacroPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data), addButton ({}, {}, {}, {}), deleteButton ({}, {}, {}, {}),
      unitIndex (unit - ModIds::firstMacro)
{
    const auto& theme = *colorTheme;
    appendTreeWithUndo = false;
    // Macro j uses mod id firstMacro + 4 * unitIndex + j; unit index 1 and j 2 give firstMacro +
    // 6.
    for (int j = 0; j < numMacros; ++j)
        macroHeads[(size_t) j] = paramHeads->getModParamHead (ModIds::firstMacro + numMacros * unitIndex + j);

    powerButton.setVisible (false);
    dragHandle.setVisible (false);
    for (auto& macro : macros)
        addAndMakeVisible (macro);

    const std::pair<juce::ShapeButton*, bool> buttons[] { { &addButton, true }, { &deleteButton, false } };
    for (const auto& [button, add] : buttons)
    {
        addAndMakeVisible (*button);
        button->setColours (juce::Colour (0xffd0d0d0), juce::Colour (0xff999999), theme.unitBodyColor);
        button->setShape (signIcon (add), true, true, false);
        button->setTooltip (add ? "Add a macro unit" : "Delete a macro unit");
        // The flag is captured by value, so each button keeps its own direction.
        button->onClick = [this, isAdd = add] { addDelButtonClicked (isAdd); };
    }

    countHolder.setSliderStyle (juce::Slider::LinearHorizontal);
    // Never added as a child: it only carries the bound count.
    countHolder.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

Mod_MacroPanel::~Mod_MacroPanel()
{
    countHolder.getValueObject().removeListener (this);
}

void Mod_MacroPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    // The unit has no power of its own: the base's binding must not switch anything off.
    powerButton.setVisible (false);
    dragHandle.setVisible (false);

    for (int j = 0; j < numMacros; ++j)
    {
        // Numbers run across units, so unit index 1 shows MACRO5 .. MACRO8 with numbers 4 .. 7.
        const int number = numMacros * unitIndex + j;
        macros[(size_t) j].prepareParams (unitTree, paramAttacher, macroHeads[(size_t) j],
                                          "MACRO" + juce::String (number + 1), number);
    }

    attachSlider (countHolder, "y0");
    countHolder.getValueObject().addListener (this);
}

void Mod_MacroPanel::initialize()
{
    Mod_UnitPanelBase::initialize();

    // Every macro head gets each suffix reset, recorded through undoManager.
    const std::pair<const char*, juce::var> macroDefaults[] {
        { "c0", 1 },   { "d0", 0 }, { "g0", "Macro" }, { "i0", 0 }, { "h0", 0 }, { "e0", 0.5 }, { "e1", 0 },
        { "e2", 0 },   { "e3", 0 }, { "e4", 0 },       { "f0", 0 }, { "f1", 0 }, { "f2", 0 },   { "f3", 0 },
        { "f4", 0 },
    };
    for (const auto& macroHead : macroHeads)
        for (const auto& [suffix, value] : macroDefaults)
            unitTree.setProperty (macroHead + suffix, value, undoManager);
}

float Mod_MacroPanel::getWidthFactor() const
{
    // getCount clamps, so a stored count out of range cannot index past the table.
    return widthFactors[(size_t) getCount()];
}

void Mod_MacroPanel::addDelButtonClicked (bool add)
{
    const int count = (int) countHolder.getValue();
    // Add at count 3, or delete at count 0, leaves the count unchanged and returns before any undo
    // step is opened.
    const int next = add ? juce::jmin (count + 1, numMacros - 1) : juce::jmax (count - 1, 0);
    if (next == count)
        return;
    {
        // Each click is one step of the undo history.
        const QoUndoSteps::ScopedStep step (undoSteps);
        // The notification is async, so valueChanged lays out again later. relayoutRack below
        // applies the new width at once.
        countHolder.setValue (next, juce::sendNotificationAsync);
    }
    relayoutRack();
    // The weak reference skips the scroll if the panel is gone when the timer fires.
    juce::Timer::callAfterDelay (viewPosDelayMs,
                                 [weak = juce::WeakReference<Mod_MacroPanel> (this)]
                                 {
                                     if (weak == nullptr)
                                         return;
                                     if (auto* rack = weak->findParentComponentOfClass<Mod_MainPanel>())
                                         rack->updateViewPosForNewUnit (weak->modId);
                                 });
}

void Mod_MacroPanel::valueChanged (juce::Value&)
{
    // The count changed (a click, undo, redo or a load): the panel takes its new width.
    relayoutRack();
}

void Mod_MacroPanel::relayoutRack()
{
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
    else
        resized();
}

void Mod_MacroPanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
    {
        addButton.setVisible (false);
        deleteButton.setVisible (false);
        return;
    }

    const auto inner = getBodyInsideMargin (0.03f);
    const int left = inner.getX(), top = inner.getY(), innerWidth = inner.getWidth(), h = inner.getHeight();

    const int b = juce::jmin ((int) (0.09f * (float) h), innerWidth);
    const int g = juce::jmin (juce::jlimit (1, 8, (int) (0.2f * (float) b)), innerWidth - b);
    const int w = innerWidth - b - g;
    const int buttonX = left + innerWidth - b;

    const int c = getCount();
    // Add shows while fewer than four macros are shown, and delete shows while more than one is.
    addButton.setVisible (c <= 2);
    deleteButton.setVisible (c > 0);
    // Add is centred in the upper half and delete in the lower half, each about 30% of its half
    // tall.
    const int hl = juce::jmin ((int) (0.5f * (float) h), h), hu = h - hl;
    const int au = (int) (0.35f * (float) hu), al = (int) (0.35f * (float) hl);
    addButton.setBounds (buttonX, top + au, b, juce::jmax (hu - 2 * au, 0));
    deleteButton.setBounds (buttonX, top + h - hl + al, b, juce::jmax (hl - 2 * al, 0));

    for (int j = 0; j < numMacros; ++j)
        macros[(size_t) j].setVisible (j <= c);

    // A single macro fills the whole width beside the buttons.
    if (c == 0)
    {
        macros[0].setBounds (left, top, w, h);
        return;
    }
    constexpr float shares[] { 0.0f, 0.475f, 0.31f, 0.23f };
    constexpr float gaps[] { 0.0f, 0.04f, 0.03f, 0.025f };
    // With w 300 and c 1: cw 142, cg 12, starting at left + 2. With c 3: cw 69, cg 7, starting at
    // left + 1.
    const int cw = (int) (shares[c] * (float) w), cg = (int) (gaps[c] * (float) w);
    const int x0 = left + (int) ((float) (w - (c + 1) * cw - c * cg) * 0.5f);
    for (int j = 0; j <= c; ++j)
        macros[(size_t) j].setBounds (x0 + j * (cw + cg), top, cw, h);
}
