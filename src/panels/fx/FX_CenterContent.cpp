/*
 * Keeps the effect rack's row of unit panels and the rack tree's order string in step. User edits
 * change the entries and write the order inside one undo step, with writingTree set so the tree
 * listener ignores the row's own writes. A change arriving from elsewhere restarts a short timer.
 * When it fires, the row either lays out again or rebuilds every panel from the stored string
 * through rebuildRow. calcChildBounds then places the "+" slots and the panels alternately from
 * left to right.
 */
#include "panels/fx/FX_CenterContent.h"

#include "panels/fx/FX_MainPanel.h"
#include "panels/fx/FX_PanelRegistry.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/QoParamAttacher.h"
#include "plugin/QoUndoSteps.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/rack/FxAddMenuContent.h"

#include <algorithm>

namespace
{
// Lets an undo, redo or load finish its burst of tree changes, so the row follows them once.
constexpr int followDelayMs = 20;
// A single token, 10, which parseOrder reads as kind 0, open.
const juce::String emptyRackOrder { "FX:10" };
} // namespace

FX_CenterContent::FX_CenterContent (QoRackPanelBase& owner, juce::AudioProcessorValueTreeState&, juce::ValueTree tree, FxDataHandler& data,
                                    QoParamAttacher& attacher)
    : ownerPanel (owner), fxData (data), paramAttacher (attacher), rackTree (tree)
{
    rackTree.addListener (this);
    // The first rebuild waits firstRecallDelayMs; the weak reference skips it when the row is
    // destroyed by then.
    juce::Timer::callAfterDelay (firstRecallDelayMs,
                                 [weak = juce::WeakReference<FX_CenterContent> (this)]
                                 {
                                     if (weak != nullptr)
                                         weak->recallModuleState();
                                 });
}

FX_CenterContent::~FX_CenterContent()
{
    // Listening and both timers stop before the panels go, so no callback reaches a half-destroyed
    // row.
    rackTree.removeListener (this);
    stopTimer (saveTimer);
    stopTimer (followTimer);
    while (! entries.empty())
        entries.pop_back();
}

void FX_CenterContent::paint (juce::Graphics& g) { g.fillAll (colorTheme->rackBgColor); }

std::vector<FX_CenterContent::OrderEntry> FX_CenterContent::parseOrder (const juce::String& rackOrder)
{
    std::vector<OrderEntry> order;
    juce::StringArray tokens;
    // The first three characters are dropped unchecked. Token 31 reads as kind 2, minimised; a
    // token below 10, such as 9 or a non-number, is skipped.
    tokens.addTokens (rackOrder.substring (3), " \t\r\n", {});
    tokens.removeEmptyStrings();
    for (const auto& token : tokens)
    {
        // The engine reads the same tokens the same way: a token naming no kind is skipped.
        const auto value = token.getLargeIntValue();
        const auto id = value / 10 - 1;
        if (value < 10 || ! FxIds::isValid ((FxId) id))
            continue;
        if (std::none_of (order.begin(), order.end(), [id] (const OrderEntry& e) { return e.id == id; }))
            order.push_back ({ (FxId) id, value % 10 > 0 });
    }
    if (std::none_of (order.begin(), order.end(), [] (const OrderEntry& e) { return e.id == FxIds::mainFilter; }))
        order.insert (order.begin(), { FxIds::mainFilter, false });
    return order;
}

FX_UnitPanelBase* FX_CenterContent::createFxUnitPanel (FxId id, int index, bool minimised, juce::UndoManager* treeUndo)
{
    AudioFifo* fifo = nullptr;
    // Without an editor host or a processor, the panel is built with no audio FIFO.
    if (auto* host = QoEditorHost::findFor (*this))
        if (auto* processor = host->getProcessor())
            fifo = &processor->getAudioFifo();

    Entry entry { id, minimised, FX_PanelRegistry::create (id, fxData, fifo) };
    auto* panel = entry.panel.get();
    if (panel != nullptr)
    {
        addAndMakeVisible (*panel);
        const auto head = paramHeads->getFxParamHead (id);
        if (rackTree.isValid() && ! rackTree.getChildWithName (head).isValid())
            rackTree.appendChild (juce::ValueTree (head), treeUndo);
        panel->prepareParams (rackTree, paramAttacher);
        // The order's digit wins over a disagreeing "z0"; written without undo, as a load is.
        if (panel->isMinimised() != minimised)
            panel->getUnitTree().setProperty (panel->paramId ("z0"), minimised ? 1 : 0, nullptr);
    }
    // An index of -1 or one past the end appends.
    const auto at = index < 0 || index >= (int) entries.size() ? entries.end() : entries.begin() + index;
    entries.insert (at, std::move (entry));
    return panel;
}

void FX_CenterContent::addModule (FxId id, int index)
{
    if (! FxIds::isValid (id))
        return;
    // A kind already in the row gets no second panel, but the row still lays out again and scrolls
    // to it.
    if (indexOf (id) < 0)
    {
        // writingTree keeps the listener from scheduling a follow for these writes; the ScopedStep
        // groups the new unit tree and the order into one undo step.
        const juce::ScopedValueSetter<bool> writing (writingTree, true);
        const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
        createFxUnitPanel (id, index, false, paramAttacher.paramUndoManager);
        saveRackState();
    }
    updateAddCompsSize();
    checkRackPwrState();
    relayout();
    if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        rack->updateViewPosForNewUnit (id);
}

void FX_CenterContent::removeEntryAt (int index, bool resetUnit)
{
    auto& entry = entries[(size_t) index];
    auto* undo = paramAttacher.paramUndoManager;
    // With no panel, the unit tree is looked up by the kind's parameter head instead.
    if (auto* panel = entry.panel.get())
    {
        // The reset runs before the tree leaves the rack; a tree whose parent is no longer the
        // rack tree is left where it is.
        if (resetUnit)
            panel->initialize();
        const auto unitTree = panel->getUnitTree();
        if (unitTree.getParent() == rackTree)
            rackTree.removeChild (unitTree, undo);
        removeChildComponent (panel);
    }
    else if (const auto unitTree = rackTree.getChildWithName (paramHeads->getFxParamHead (entry.id)); unitTree.isValid())
        rackTree.removeChild (unitTree, undo);
    // Erasing the entry destroys its panel, which has already left the component.
    entries.erase (entries.begin() + index);
}

void FX_CenterContent::deleteModule (FxId id, bool saveOrder)
{
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    if (const auto index = indexOf (id); index >= 0)
    {
        removeEntryAt (index, true);
        updateAddCompsSize();
        checkRackPwrState();
        relayout();
    }
    // With saveOrder false the order string keeps its old value, even though the entry is gone.
    if (saveOrder)
        saveRackState();
}

void FX_CenterContent::deleteAll()
{
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    // Entries are removed last first, so each index passed stays valid.
    while (! entries.empty())
        removeEntryAt ((int) entries.size() - 1, true);
    writeOrder (emptyRackOrder, paramAttacher.paramUndoManager);
    // The main-filter slot's new tree belongs to this step, so its Undo takes it out again.
    rebuildRow (paramAttacher.paramUndoManager);
}

void FX_CenterContent::unitOrderChanged (FxId dragged, FxId target)
{
    const auto from = indexOf (dragged), to = indexOf (target);
    // A drop naming a kind that is not in this row moves nothing.
    if (from < 0 || to < 0)
        return;
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    // The dragged unit lands at the target's old index. In A B C D, dropping B on D gives A C D B;
    // dropping D on B gives A D B C.
    if (from != to)
    {
        auto moved = std::move (entries[(size_t) from]);
        entries.erase (entries.begin() + from);
        entries.insert (entries.begin() + to, std::move (moved));
        relayout();
    }
    // Saved even when nothing moved; writeOrder skips an unchanged string.
    saveRackState();
}

void FX_CenterContent::trigMinMaxUnitPanels (int flag)
{
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    for (auto& entry : entries)
    {
        // The entry's own flag follows too, so a kind without a panel is written with the new
        // state.
        entry.minimised = flag == 0;
        if (entry.panel != nullptr)
            entry.panel->setMinimised (flag == 0);
    }
    relayout();
    saveRackState();
}

void FX_CenterContent::recallModuleState() { rebuildRow (nullptr); }

void FX_CenterContent::rebuildRow (juce::UndoManager* treeUndo)
{
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    // A pending follow would only rebuild again, since this rebuild matches the row to the stored
    // order.
    stopTimer (followTimer);
    while (! entries.empty())
    {
        if (auto* panel = entries.back().panel.get())
            removeChildComponent (panel);
        entries.pop_back();
    }

    for (const auto& entry : parseOrder (rackTree.getProperty (rackOrderId).toString()))
        createFxUnitPanel (entry.id, -1, entry.minimised, treeUndo);

    // Unit trees of kinds that left the order go; children that are no unit tree stay.
    for (int i = rackTree.getNumChildren(); --i >= 0;)
    {
        // Walking backwards keeps the indexes of unvisited children valid while some are removed.
        // These removals stay outside the undo history.
        const auto id = paramHeads->getIndexFromFxPrmHead (rackTree.getChild (i).getType().toString());
        if (FxIds::isValid (id) && indexOf (id) < 0)
            rackTree.removeChild (i, nullptr);
    }

    updateAddCompsSize();
    checkRackPwrState();
    // Writes back the normalised string: duplicate and unknown tokens are gone, and the
    // main-filter token leads when it was missing.
    writeOrder (getCurOrderState(), nullptr);
    relayout();
}

juce::String FX_CenterContent::getCurOrderState() const
{
    if (entries.empty())
        return emptyRackOrder;
    // Each token is (id + 1) then the minimised digit: kind 2 minimised gives 31, kind 0 open
    // gives 10.
    juce::StringArray tokens;
    for (const auto& entry : entries)
        tokens.add (juce::String (entry.id + 1) + (entry.isMinimised() ? "1" : "0"));
    return "FX:" + tokens.joinIntoString (" ");
}

void FX_CenterContent::writeOrder (const juce::String& order, juce::UndoManager* undo)
{
    // An unchanged string is not written, so no undo action or listener call follows; without a
    // valid rack tree nothing is written.
    if (rackTree.isValid() && (! rackTree.hasProperty (rackOrderId) || rackTree.getProperty (rackOrderId).toString() != order))
        rackTree.setProperty (rackOrderId, order, undo);
}

void FX_CenterContent::saveRackState()
{
    const juce::ScopedValueSetter<bool> writing (writingTree, true);
    writeOrder (getCurOrderState(), paramAttacher.paramUndoManager);
}

// Restarting the timer pushes a pending save back; the callback stops it, so it fires once.
void FX_CenterContent::scheduleRackSave (int delayMs) { startTimer (saveTimer, delayMs); }

void FX_CenterContent::checkRackPwrState()
{
    auto on = true;
    // Outside a main panel, the units stay enabled.
    if (auto* rack = findParentComponentOfClass<FX_MainPanel>())
        on = rack->isRackOn();
    for (auto& entry : entries)
        if (entry.panel != nullptr)
            entry.panel->setEnabled (on);
}

void FX_CenterContent::getModuleActiveStates (std::array<bool, FxIds::numUnits>& states) const
{
    // Indexed by FxId, which relies on every entry's kind being valid; parseOrder and addModule
    // check that.
    states.fill (true);
    for (const auto& entry : entries)
        states[(size_t) entry.id] = false;
}

void FX_CenterContent::showAddMenu (AddComp& slot)
{
    auto* editor = QoEditorHost::findEditorFor (*this);
    if (editor == nullptr)
        return;
    // The menu learns which kinds are not yet in the row. It is anchored on the slot's anchor,
    // converted to the editor's coordinates.
    std::array<bool, FxIds::numUnits> available {};
    getModuleActiveStates (available);

    auto menu = std::make_unique<FxAddMenuContent> (slot, available);
    menu->setBounds (FxAddMenuContent::sizeFor (editor->getLocalBounds()));
    juce::CallOutBox::launchAsynchronously (std::move (menu), editor->getLocalArea (&slot.getAnchor(), slot.getAnchor().getLocalBounds()), editor);
}

void FX_CenterContent::updateAddCompsSize()
{
    for (auto& slot : addComps)
        removeChildComponent (slot.get());
    addComps.clear();
    // One slot more than there are entries, each given its insertion index n.
    for (int n = 0; n <= (int) entries.size(); ++n)
    {
        addComps.push_back (std::make_unique<AddComp> (n));
        addAndMakeVisible (*addComps.back());
    }
}

int FX_CenterContent::calcChildBounds (juce::Rectangle<int> area)
{
    const auto w = (float) area.getWidth(), h = (float) area.getHeight();
    // For a 1000 × 200 area: margin m = 6, row height r = 188, slot width s = 8, trailing space e
    // = 15.
    const auto m = juce::jmax (2, (int) (0.03f * h));
    const auto r = juce::jmax (0, area.getHeight() - 2 * m);
    const auto s = juce::jmax (0, (int) (0.0086022f * w));
    const auto e = juce::jmax (5, (int) (0.015f * w));

    childBounds.clear();
    const auto count = entries.size() + addComps.size();
    if (count < 1)
        return e;

    juce::Rectangle<int> last;
    // Even positions are slots and odd ones panels, each m to the right of the one before. A
    // minimised or panel-less unit is 0.132 × 200 = 26 wide.
    for (size_t i = 0; i < count; ++i)
    {
        auto width = s;
        if (i % 2 == 1)
        {
            const auto& entry = entries[i / 2];
            const auto f = entry.panel != nullptr && ! entry.panel->isMinimised() ? entry.panel->getWidthFactor() : minimisedWidthFactor;
            width = juce::jmax (0, (int) (f * h));
        }
        last = { i == 0 ? m : last.getRight() + m, m, width, r };
        childBounds.addWithoutMerging (last);

        if (i % 2 == 0 && i / 2 < addComps.size())
            addComps[i / 2]->setBounds (last);
        else if (i % 2 == 1 && entries[i / 2].panel != nullptr)
            entries[i / 2].panel->setBounds (last);
    }
    // slotWidth comes from the first rectangle, a slot; the width returned is the last right edge
    // plus e.
    slotWidth = childBounds.getRectangle (0).getWidth();
    return last.getRight() + e;
}

std::vector<FX_CenterContent::OrderEntry> FX_CenterContent::getOrder() const
{
    std::vector<OrderEntry> order;
    for (const auto& entry : entries)
        order.push_back ({ entry.id, entry.isMinimised() });
    return order;
}

FX_UnitPanelBase* FX_CenterContent::findPanel (FxId id) const
{
    const auto index = indexOf (id);
    return index >= 0 ? entries[(size_t) index].panel.get() : nullptr;
}

AddComp* FX_CenterContent::getAddComp (int index) const
{
    // An index out of range gives nullptr.
    return juce::isPositiveAndBelow (index, (int) addComps.size()) ? addComps[(size_t) index].get() : nullptr;
}

int FX_CenterContent::indexOf (FxId id) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id)
            return (int) i;
    return -1;
}

void FX_CenterContent::relayout()
{
    // The owner recomputes its view position before laying out again.
    ownerPanel.updateViewPosFactor();
    ownerPanel.resized();
}

void FX_CenterContent::timerCallback (int timerId)
{
    // Both timers are one-shot.
    stopTimer (timerId);
    if (timerId == saveTimer)
    {
        // The order joins the step of the minimise click that changed it.
        saveRackState();
    }
    else if (timerId == followTimer)
    {
        // An undone minimise only moves toggles: the row keeps its panels and lays out again.
        if (rowFollowsTree())
            relayout();
        else
            recallModuleState();
    }
}

bool FX_CenterContent::rowFollowsTree() const
{
    // Compared with the parsed string, so a stored order lacking the main-filter token still
    // matches a row that holds it.
    if (getOrder() != parseOrder (rackTree.getProperty (rackOrderId).toString()))
        return false;
    // A panel whose unit tree is no longer a child of the rack forces a rebuild.
    return std::all_of (entries.begin(), entries.end(),
                        [this] (const Entry& e) { return e.panel == nullptr || e.panel->getUnitTree().getParent() == rackTree; });
}

void FX_CenterContent::treeChangedElsewhere()
{
    // Each change restarts the delay, so a burst of changes is followed once.
    if (! writingTree)
        startTimer (followTimer, followDelayMs);
}

void FX_CenterContent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Listeners also hear changes inside the unit trees; only the rack tree's own order property
    // and children count.
    if (tree == rackTree && property == rackOrderId)
        treeChangedElsewhere();
}

void FX_CenterContent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent == rackTree)
        treeChangedElsewhere();
}

void FX_CenterContent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent == rackTree)
        treeChangedElsewhere();
}
