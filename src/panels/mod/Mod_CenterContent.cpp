/*
 * Keeps the rack's row of modulation unit panels in step with the rack tree's order property, a
 * "MOD:" text with one token per unit: its identifier plus one, then a minimised digit. Add,
 * delete, reorder and minimise change the panels first and then write the order through the
 * parameter undo manager. Construction, deleteAll and undo go the other way, rebuilding panels
 * from the stored order and their unit trees. Add slots, one more than the panels after each
 * rebuild, are laid out with them in calcChildBounds. Each change to the order property restarts a
 * timer that later rebuilds the assign menu from that text.
 */
#include "panels/mod/Mod_CenterContent.h"

#include "panels/mod/Mod_AssignMenuBuilder.h"
#include "panels/mod/Mod_MainPanel.h"
#include "panels/mod/Mod_UnitPanelFactory.h"
#include "plugin/QoParamAttacher.h"
#include "plugin/QoUndoSteps.h"
#include "widgets/controls/QoDragDescription.h"

#include <algorithm>

Mod_CenterContent::Mod_CenterContent (QoRackPanelBase& rack, juce::AudioProcessorValueTreeState&, juce::ValueTree tree, ModDataHandler& data,
                                      QoParamAttacher& attacher)
    : rackPanel (rack), modData (data), paramAttacher (attacher), rackTree (tree)
{
    rackTree.addListener (this);
    updateAssignMenu();
    // The first recall waits firstRecallDelayMs, and the weak reference makes the callback do
    // nothing if this component is gone by then. The menu built just above reflects whatever order
    // the tree already holds.
    juce::Timer::callAfterDelay (firstRecallDelayMs,
                                 [weak = juce::WeakReference<Mod_CenterContent> (this)]
                                 {
                                     if (weak != nullptr)
                                         weak->recallModuleState();
                                 });
}

Mod_CenterContent::~Mod_CenterContent()
{
    rackTree.removeListener (this);
    stopTimer (assignMenuTimer);
    while (! unitPanels.empty())
        unitPanels.pop_back();
}

void Mod_CenterContent::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

std::vector<Mod_CenterContent::OrderEntry> Mod_CenterContent::parseOrder (const juce::String& rackOrder)
{
    std::vector<OrderEntry> entries;
    juce::StringArray tokens;
    // The first four characters are skipped as the "MOD:" prefix without being checked; tokens
    // split on spaces, tabs and line breaks.
    tokens.addTokens (rackOrder.substring (4), " \t\r\n", {});
    tokens.removeEmptyStrings();
    for (const auto& token : tokens)
    {
        const auto value = token.getLargeIntValue();
        // A token is the identifier plus one, times ten, plus a digit: "31" is unit 2 minimised,
        // "10" is unit 0 shown. A token with no leading digits reads as 0 and is dropped below.
        const auto unit = (ModId) (value / 10) - 1;
        if (value <= 0 || value / 10 > ModIds::numSources || ! QoDragDescription::isModRackUnit (unit))
            continue;
        // A repeated unit keeps its first token; any last digit from 1 to 9 counts as minimised.
        const auto known = std::any_of (entries.begin(), entries.end(), [unit] (auto& e) { return e.unit == unit; });
        if (! known)
            entries.push_back ({ unit, value % 10 > 0 });
    }
    return entries;
}

Mod_UnitPanelBase* Mod_CenterContent::createModUnitPanel (ModId unit, int index, bool doInitialize)
{
    auto panel = Mod_UnitPanelFactory::create (unit, modData);
    if (panel == nullptr)
        return nullptr;

    auto* created = panel.get();
    addAndMakeVisible (*created);
    created->prepareParams (rackTree, paramAttacher);
    if (doInitialize)
        created->initialize();

    // An index below 0, or at or past the end, appends. prepareParams runs before initialize, and
    // doInitialize false keeps whatever values the unit tree already holds.
    const auto at = index < 0 || index >= (int) unitPanels.size() ? unitPanels.end() : unitPanels.begin() + index;
    unitPanels.insert (at, std::move (panel));
    return created;
}

Mod_UnitPanelBase* Mod_CenterContent::createStoredUnitPanel (ModId unit)
{
    // A stored order can name a unit whose tree is missing (a damaged state): the tree is
    // completed outside the undo history, so no undo takes it from under the panel.
    const auto type = Mod_UnitPanelBase::treeTypeOf (unit);
    if (rackTree.isValid() && ! rackTree.getChildWithName (type).isValid())
        rackTree.appendChild (juce::ValueTree (type), nullptr);
    return createModUnitPanel (unit, -1, false);
}

void Mod_CenterContent::addModule (ModId unit, int index, bool)
{
    if (findPanel (unit) == nullptr)
    {
        const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
        if (createModUnitPanel (unit, index, true) != nullptr)
            saveRackState();
    }
    updateAddCompsSize();
    relayoutRack();
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->updateViewPosForNewUnit (unit);
    // Restarting the timer on each change defers the menu rebuild, so a burst of changes rebuilds
    // it once, assignMenuDelayMs after the last.
    startTimer (assignMenuTimer, assignMenuDelayMs);
}

void Mod_CenterContent::removeUnitTree (Mod_UnitPanelBase& panel)
{
    const auto unitTree = panel.getUnitTree();
    // Only a tree still under the rack is removed, through the undo manager so undo can put it
    // back; one already taken out is left alone.
    if (unitTree.getParent() == rackTree)
        rackTree.removeChild (unitTree, paramAttacher.paramUndoManager);
}

void Mod_CenterContent::removePanelAt (int index)
{
    auto& panel = unitPanels[(size_t) index];
    // The panel is closed and detached before erase destroys it through its unique_ptr; the
    // reference is not used after the erase.
    panel->closeAdvPanel();
    removeChildComponent (panel.get());
    unitPanels.erase (unitPanels.begin() + index);
}

void Mod_CenterContent::deleteModule (ModId unit, bool saveOrder)
{
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    const auto index = indexOf (unit);
    if (index >= 0)
    {
        auto& panel = *unitPanels[(size_t) index];
        // The panel resets itself while its tree is still in the rack and while the step above is
        // in scope, before the tree and the panel go.
        panel.initializeForDelete();
        removeUnitTree (panel);
        removePanelAt (index);
        updateAddCompsSize();
        relayoutRack();
    }
    if (saveOrder)
        saveRackState();
    startTimer (assignMenuTimer, assignMenuDelayMs);
}

bool Mod_CenterContent::isStaleUnitTree (const juce::ValueTree& child) const
{
    const auto type = child.getType().toString();
    // Only children whose type maps to a unit index below numSources are candidates; any other
    // child of the rack is never stale.
    if (! juce::isPositiveAndBelow (paramHeads->getIndexFromModPrmHead (type), ModIds::numSources))
        return false;
    // Decided by the live panels' own heads: the second macro unit lives under "M_H4_".
    return std::none_of (unitPanels.begin(), unitPanels.end(), [&type] (auto& p) { return p->getHead() == type; });
}

void Mod_CenterContent::deleteAll()
{
    for (auto& panel : unitPanels)
    {
        panel->initializeForDelete();
        removeUnitTree (*panel);
        panel->closeAdvPanel();
    }
    while (! unitPanels.empty())
    {
        removeChildComponent (unitPanels.back().get());
        unitPanels.pop_back();
    }
    // Runs once every panel is gone, so each remaining child whose type maps to a unit index
    // counts as stale and is removed. Counting down keeps removals from shifting children still to
    // be visited.
    for (int i = rackTree.getNumChildren(); --i >= 0;)
        if (isStaleUnitTree (rackTree.getChild (i)))
            rackTree.removeChild (i, paramAttacher.paramUndoManager);

    rackTree.setProperty (rackOrderId, juce::String(), paramAttacher.paramUndoManager);
    recallModuleState();
    startTimer (assignMenuTimer, assignMenuDelayMs);
}

void Mod_CenterContent::unitOrderChanged (ModId draggedId, ModId targetId)
{
    const auto from = indexOf (draggedId);
    const auto to = indexOf (targetId);
    // A drop naming a unit without a panel (a stale drag, another instance) moves nothing.
    if (from < 0 || to < 0)
        return;
    if (unitPanels.size() > 1)
    {
        if (from != to)
        {
            auto moved = std::move (unitPanels[(size_t) from]);
            unitPanels.erase (unitPanels.begin() + from);
            // After the erase the indices shift, so the dragged panel lands after the target when
            // moving right and before it when moving left. In A B C D, dragging B onto D gives A C
            // D B, and dragging D onto B gives A D B C.
            unitPanels.insert (unitPanels.begin() + to, std::move (moved));
            relayoutRack();
        }
    }
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    saveRackState();
}

void Mod_CenterContent::trigMinMaxUnitPanels (int openAll)
{
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    for (auto& panel : unitPanels)
        panel->setMinimised (openAll == 0);
    relayoutRack();
    saveRackState();
}

void Mod_CenterContent::toggleMinimised (ModId unit)
{
    auto* panel = findPanel (unit);
    if (panel == nullptr)
        return;
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    panel->setMinimised (! panel->isMinimised());
    panel->minimizedButtonClicked();
    relayoutRack();
    saveRackState();
}

void Mod_CenterContent::recallModuleState()
{
    // Every panel is discarded and rebuilt from the stored order without initialising, so each
    // takes its values from its unit tree.
    while (! unitPanels.empty())
        removePanelAt (0);

    for (const auto& entry : parseOrder (rackTree.getProperty (rackOrderId).toString()))
    {
        auto* panel = createStoredUnitPanel (entry.unit);
        // The token's digit wins over a disagreeing "z0"; written without undo, as a load is.
        if (panel != nullptr && panel->isMinimised() != entry.minimised)
            panel->getUnitTree().setProperty (panel->paramId ("z0"), entry.minimised ? 1 : 0, nullptr);
    }
    // Slots are rebuilt before the power state sets their visibility, and both happen before
    // layout positions them.
    updateAddCompsSize();
    checkRackPwrState();
    relayoutRack();
    startTimer (assignMenuTimer, assignMenuDelayMs);
}

juce::String Mod_CenterContent::getCurOrderState() const
{
    if (unitPanels.empty())
        return {};
    juce::StringArray tokens;
    for (const auto& panel : unitPanels)
        tokens.add (juce::String (panel->getModId() + 1) + (panel->isMinimised() ? "1" : "0"));
    return "MOD:" + tokens.joinIntoString (" ");
}

void Mod_CenterContent::saveRackState()
{
    if (! rackTree.isValid())
        return;
    const auto order = getCurOrderState();
    // Writes only a changed text, or the first one when the property is absent, so an empty rack
    // without the property still gets an empty order stored.
    if (rackTree.getProperty (rackOrderId).toString() != order || ! rackTree.hasProperty (rackOrderId))
        rackTree.setProperty (rackOrderId, order, paramAttacher.paramUndoManager);
}

void Mod_CenterContent::checkRackPwrState()
{
    auto on = true;
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        on = rack->isRackOn();
    for (auto& panel : unitPanels)
        panel->setEnabled (on);
    for (auto& slot : addComps)
        slot->setVisible (on);
}

void Mod_CenterContent::getModuleActiveStates (std::array<bool, ModIds::numSources>& states) const
{
    states.fill (true);
    for (const auto& panel : unitPanels)
        states[(size_t) panel->getModId()] = false;
}

void Mod_CenterContent::showAddMenu (AddComp& slot)
{
    std::array<bool, ModIds::numSources> available {};
    getModuleActiveStates (available);
    slot.showModAddMenu (available);
}

void Mod_CenterContent::updateAddCompsSize()
{
    for (auto& slot : addComps)
        removeChildComponent (slot.get());
    addComps.clear();
    auto on = true;
    if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        on = rack->isRackOn();
    // n panels get n + 1 slots, each numbered by its position and hidden while the rack is off.
    for (int n = 0; n <= (int) unitPanels.size(); ++n)
    {
        addComps.push_back (std::make_unique<AddComp> (n));
        addChildComponent (*addComps.back());
        addComps.back()->setVisible (on);
    }
}

int Mod_CenterContent::calcChildBounds (juce::Rectangle<int> area)
{
    const auto W = (float) area.getWidth(), H = (float) area.getHeight();
    const auto gap = juce::jmax ((int) (0.03f * H), 2);
    const auto slotWidth = juce::jmax ((int) (0.010494685f * W), 0);
    const auto innerHeight = juce::jmax (area.getHeight() - 2 * gap, 0);
    // For a 1000 by 200 area, gap is 6, slots are 10 wide, inner height is 188 and the tail is 15.
    const auto tail = juce::jmax ((int) (0.015f * W), 5);

    rowBounds.clear();
    if (unitPanels.empty() && addComps.empty())
        return tail;

    std::vector<juce::Component*> items;
    for (size_t i = 0; i < addComps.size(); ++i)
    {
        items.push_back (addComps[i].get());
        if (i < unitPanels.size())
            items.push_back (unitPanels[i].get());
    }

    auto x = gap;
    for (auto* item : items)
    {
        int width = slotWidth;
        if (auto* panel = dynamic_cast<Mod_UnitPanelBase*> (item))
            width = juce::jmax ((int) ((panel->isMinimised() ? minimisedWidthFactor : panel->getWidthFactor()) * H), 0);
        rowBounds.emplace_back (x, gap, width, innerHeight);
        item->setBounds (rowBounds.back());
        x = rowBounds.back().getRight() + gap;
    }
    addSlotWidth = rowBounds.front().getWidth();
    return rowBounds.back().getRight() + tail;
}

void Mod_CenterContent::updateAssignMenu() { assignMenu = Mod_AssignMenuBuilder::build (rackTree.getProperty (rackOrderId).toString()); }

void Mod_CenterContent::undoRedoTriggered()
{
    // Panels are reconciled with the restored trees before each surviving panel hears of the undo
    // or redo.
    compareStateAndActualUnits();
    for (auto& panel : unitPanels)
        panel->undoRedoTrigged();
}

void Mod_CenterContent::compareStateAndActualUnits()
{
    // The undo manager already restored the trees: the row only follows them, so the
    // redo history stays intact.
    // A panel whose tree the undo took out of the state (several steps undone at once can
    // leave another tree of the same unit in its place) is built again on the tree now there.
    const auto entries = parseOrder (rackTree.getProperty (rackOrderId).toString());
    for (int i = (int) unitPanels.size(); --i >= 0;)
    {
        const auto& panel = *unitPanels[(size_t) i];
        const auto unit = panel.getModId();
        // Counting down lets removePanelAt erase without skipping a panel. A panel goes when its
        // tree has left the rack or the order no longer names its unit.
        if (panel.getUnitTree().getParent() != rackTree || std::none_of (entries.begin(), entries.end(), [unit] (auto& e) { return e.unit == unit; }))
            removePanelAt (i);
    }

    std::vector<std::unique_ptr<Mod_UnitPanelBase>> ordered;
    for (const auto& entry : entries)
    {
        if (findPanel (entry.unit) == nullptr)
            createStoredUnitPanel (entry.unit);
        const auto index = indexOf (entry.unit);
        if (index >= 0)
        {
            ordered.push_back (std::move (unitPanels[(size_t) index]));
            unitPanels.erase (unitPanels.begin() + index);
        }
    }
    // Moving the unique_ptrs only reorders the row, and the components stay children. After the
    // removals above every remaining panel is named by the order, so none is dropped here.
    unitPanels = std::move (ordered);

    updateAddCompsSize();
    checkRackPwrState();
    relayoutRack();
    startTimer (assignMenuTimer, assignMenuDelayMs);
}

void Mod_CenterContent::loadStepSeqStatesFromVt (ModId unit, juce::ValueTree state)
{
    if (auto* panel = findPanel (unit); panel != nullptr && state.isValid())
        panel->loadUnitStateFromVt (state);
}

Mod_UnitPanelBase* Mod_CenterContent::getUnitPanel (int index) const
{
    return juce::isPositiveAndBelow (index, (int) unitPanels.size()) ? unitPanels[(size_t) index].get() : nullptr;
}

Mod_UnitPanelBase* Mod_CenterContent::findPanel (ModId unit) const { return getUnitPanel (indexOf (unit)); }

int Mod_CenterContent::indexOf (ModId unit) const
{
    for (size_t i = 0; i < unitPanels.size(); ++i)
        if (unitPanels[i]->getModId() == unit)
            return (int) i;
    return -1;
}

std::vector<ModId> Mod_CenterContent::getUnitOrder() const
{
    std::vector<ModId> order;
    for (const auto& panel : unitPanels)
        order.push_back (panel->getModId());
    return order;
}

AddComp* Mod_CenterContent::getAddComp (int index) const
{
    return juce::isPositiveAndBelow (index, (int) addComps.size()) ? addComps[(size_t) index].get() : nullptr;
}

void Mod_CenterContent::relayoutRack()
{
    rackPanel.updateViewPosFactor();
    rackPanel.resized();
}

void Mod_CenterContent::timerCallback (int timerId)
{
    // Stopping the timer first makes each start fire only once.
    stopTimer (timerId);
    if (timerId == assignMenuTimer)
        updateAssignMenu();
}

void Mod_CenterContent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only the order property on the rack tree itself schedules the menu rebuild, whether it
    // changed through a user action, a load or an undo.
    if (tree == rackTree && property == rackOrderId)
        startTimer (assignMenuTimer, assignMenuDelayMs);
}
