/*
 * Lays out the editor's content panel and draws its background. resized splits the area into rows
 * and zones, places the child panels, then rebuilds the background paths from the same zones.
 * State operations are wrapped in one undo step and forwarded to the filter, rack and master
 * panels. The step-sequencer randomise or reset writes per-step properties into the unit's tree
 * through the undo manager.
 */
#include "editor/Plugin_MainPanel.h"

#include "plugin/QoParamAttacher.h"
#include "plugin/QoUndoSteps.h"

namespace
{
// Step property suffixes: ten with one letter, then six with the next.
std::array<juce::String, 16> stepSuffixes (char first)
{
    // Example with 'l': indices 0 to 9 give "l0" to "l9", and indices 10 to 15 give "m0" to "m5".
    std::array<juce::String, 16> ids;
    for (int k = 0; k < 16; ++k)
        ids[(size_t) k] = juce::String::charToString ((juce::juce_wchar) (k < 10 ? first : first + 1)) + juce::String (k % 10);
    return ids;
}

juce::Path roundedRect (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

constexpr auto lineColour = juce::uint32 { 0xff121212 };
} // namespace

Plugin_MainPanel::Plugin_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterMainTree,
                                    juce::ValueTree modMainTree, juce::ValueTree, juce::ValueTree,
                                    FilterEngineData& filterData, ModDataHandler& modHandler, FxDataHandler&,
                                    GateCtrlSeqData&, juce::Value canUndo, juce::Value canRedo,
                                    QoParamAttacher& paramAttacher, juce::ValueTree mainTree)
    : attacher (&paramAttacher),
      bgComp (colorTheme->mainBgColor),
      filterPanel (parameters, filterMainTree, paramAttacher, filterData),
      modRackPanel (parameters, modMainTree, modHandler, paramAttacher),
      masterPanel (parameters, mainTree, paramAttacher),
      menuPanel (filterMainTree, canUndo, canRedo, paramAttacher),
      modTree (modMainTree),
      stepValueIds (stepSuffixes ('l')),
      stepLinkIds (stepSuffixes ('q')),
      stepShapeIds (stepSuffixes ('s'))
{
    // The composite takes the pieces now so that they exist before the first resized sets their
    // paths.
    for (auto& piece : bgPaths)
        bgComposite.addAndMakeVisible (piece);
    bgComposite.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (bgComposite);
    // bgComposite goes back first, then bgComp. That leaves bgComp at the bottom, the background
    // paths above it, and the panels on top.
    bgComposite.toBack();
    addAndMakeVisible (bgComp);
    addAndMakeVisible (filterPanel);
    addAndMakeVisible (modRackPanel);
    addAndMakeVisible (masterPanel);
    addAndMakeVisible (tooltipPanel);
    addAndMakeVisible (menuPanel);
    bgComp.toBack();
}

Plugin_MainPanel::~Plugin_MainPanel()
{
    // A composite deletes its children, and these pieces are members.
    bgComposite.removeAllChildren();
    // Detaches every child before the member panels are destroyed.
    removeAllChildren();
}

void Plugin_MainPanel::resized()
{
    auto inner = getLocalBounds().reduced (1);

    // At the base size 955 × 576, inner is 953 × 574. The menu row is 31 px, and 30 after its top
    // line. It narrows by 2 px a side, then by 47 px (5% of 949) a side.
    auto menuRow = inner.removeFromTop ((int) (0.055f * (float) inner.getHeight()));
    menuRow.removeFromTop (1);
    menuRow.reduce (2, 0);
    menuRow.reduce ((int) (0.05f * (float) menuRow.getWidth()), 0);

    // Continuing the example, the tooltip row is 22 px, the gap 4 px and the upper row 327 px.
    // After a 1 px gap the rack row keeps the remaining 189 px.
    const auto tooltipRow = inner.removeFromBottom ((int) (0.041f * (float) inner.getHeight()));
    inner.removeFromTop (juce::jmax (1, (int) (0.008f * (float) inner.getHeight())));
    const auto upperRow = inner.removeFromTop ((int) (0.634f * (float) inner.getHeight()));
    inner.removeFromTop (juce::jlimit (1, 8, (int) (0.01f * (float) inner.getHeight())));
    const auto rackRow = inner;

    // Rows under 100 px get a fixed 2 px margin. Otherwise it is 2% of the rack height, capped at
    // 10; at 189 px that is 3.78.
    const auto margin = rackRow.getHeight() < 100 ? 2.0f : juce::jmin (0.02f * (float) rackRow.getHeight(), 10.0f);
    const auto upperCells = upperRow.reduced (1, 0);
    // The master strip takes about a tenth of the upper row: (int)(0.10004 × 951) = 95 px. The
    // filter zone gets the rest, minus 1 px and both margins.
    const auto masterWidth = (int) (0.10004f * (float) (upperRow.getWidth() - 2));
    const auto upperTop = (float) upperRow.getY() + 2.0f;
    const auto upperHeight = (float) upperRow.getHeight() - 8.0f;

    filterZone = { (float) upperCells.getX() + margin, upperTop,
                   (float) (upperCells.getWidth() - masterWidth - 1) - 2.0f * margin, upperHeight };
    masterZone = { (float) (upperCells.getRight() - masterWidth) + margin, upperTop, (float) masterWidth - 2.0f * margin,
                   upperHeight };
    rackZone = { (float) rackRow.getX() + margin, (float) rackRow.getY() + 1.0f,
                 (float) rackRow.getWidth() - 2.0f * margin, (float) rackRow.getHeight() - 4.0f };

    bgComp.setBounds (getLocalBounds());
    menuPanel.setBounds (menuRow);
    filterPanel.setBounds (filterZone.reduced (1.0f).toNearestInt());
    masterPanel.setBounds (masterZone.reduced (1.0f).toNearestInt());
    modRackPanel.setBounds (rackZone.reduced (2.0f).toNearestInt());
    tooltipPanel.setBounds (tooltipRow);

    // The background follows the zones just computed, so it must come after them.
    updateBgPath();
}

void Plugin_MainPanel::updateBgPath()
{
    const auto& theme = *colorTheme;
    auto set = [this] (int index, const juce::Path& path, juce::Colour colour)
    {
        bgPaths[(size_t) index].setPath (path);
        bgPaths[(size_t) index].setFill (colour);
    };

    // Only the indices set here receive paths. A higher index paints over a lower one, so 6 lies
    // on 5 and 12 on 11.
    set (1, roundedRect (rackZone, 1.0f), theme.rackBgColor);
    // The same outline as piece 1, stroked at 0.5 px with a transparent fill so that only the edge
    // shows.
    bgPaths[2].setPath (roundedRect (rackZone, 1.0f));
    bgPaths[2].setFill (juce::Colours::transparentBlack);
    bgPaths[2].setStrokeFill (juce::Colour (lineColour));
    bgPaths[2].setStrokeThickness (0.5f);

    const auto filterBody = filterZone.reduced (0.007f * filterZone.getHeight());
    set (5, roundedRect (filterZone, 4.0f), theme.rackBgColor);
    set (6, roundedRect (filterBody, 4.0f), theme.unitBodyColor);

    juce::Path lines;
    const auto lineY = filterBody.getY() + 0.135f * filterBody.getHeight();
    // A vertical divider at 88.5% of the filter body's width, running down from the header line.
    // The horizontal line below it sits at 13.5% of the body's height.
    lines.addRectangle (filterBody.getX() + 0.885f * filterBody.getWidth(), lineY, 1.0f, 0.865f * filterBody.getHeight());
    lines.addRectangle (filterBody.getX(), lineY, filterBody.getWidth(), 1.0f);
    set (9, lines, juce::Colour (lineColour).withAlpha (0.55f));

    const auto masterBody = masterZone.reduced (0.007f * masterZone.getHeight());
    set (11, roundedRect (masterZone, 4.0f), theme.rackBgColor);
    set (12, roundedRect (masterBody, 4.0f), theme.unitBodyColor);
    juce::Path header;
    // Only the top two corners are rounded, so the band meets the body square at its bottom edge.
    header.addRoundedRectangle (masterBody.getX(), masterBody.getY(), masterBody.getWidth(), 0.09f * masterBody.getHeight(),
                                4.0f, 4.0f, true, true, false, false);
    set (14, header, theme.unitBodyColor.brighter (0.2f));

    // Removing and re-adding keeps paint order equal to array order.
    bgComposite.removeAllChildren();
    for (auto& piece : bgPaths)
        bgComposite.addAndMakeVisible (piece);
}

void Plugin_MainPanel::presetChanged()
{
    modRackPanel.presetChanged();
    filterPanel.presetChanged();
}

void Plugin_MainPanel::initall()
{
    // The step object lives until the function returns, so deleting the rack units and resetting
    // the master and filter values all fall inside it.
    const QoUndoSteps::ScopedStep step (attacher->undoSteps);
    modRackPanel.deleteAllUnits();
    masterPanel.initall();
    filterPanel.initall();
}

void Plugin_MainPanel::loadMainFilterStateFromVt (juce::ValueTree tree)
{
    const QoUndoSteps::ScopedStep step (attacher->undoSteps);
    // A deep copy, so what the filter panel does with the tree never reaches the caller's tree.
    filterPanel.loadMainFilterStateFromVt (tree.createCopy());
}

void Plugin_MainPanel::trigRndRstStepSeq (int mode, ModId unit)
{
    // Mode 0 randomises and mode 1 resets. Any other mode, an invalid unit, or a unit with no
    // child tree leaves everything untouched.
    if ((mode != 0 && mode != 1) || ! ModIds::isValid (unit))
        return;

    auto* undoManager = attacher->paramUndoManager;
    const auto head = paramHeads->getModParamHead (unit);
    auto unitTree = modTree.getChildWithName (head);
    if (! unitTree.isValid())
        return;

    // Property names are the unit's head plus a suffix, such as head + "l0". Passing the undo
    // manager makes each write undoable.
    auto set = [&] (const juce::String& suffix, const juce::var& value)
    { unitTree.setProperty (head + suffix, value, undoManager); };

    for (size_t k = 0; k < 16; ++k)
    {
        const auto randomise = mode == 0;
        // Randomised values are floats from 0 up to 1, and shapes are integers from 0 to 6.
        set (stepValueIds[k], randomise ? (double) random.nextFloat() : 0.0);
        set (stepShapeIds[k], randomise ? random.nextInt (7) : 0);
        // There are 15 link properties for 16 steps. In randomise mode each link is set to 1 with
        // a chance of about 30%.
        if (k < 15)
            set (stepLinkIds[k], randomise ? (random.nextFloat() > 0.7f ? 1 : 0) : 0);
    }
}
