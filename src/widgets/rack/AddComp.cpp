/*
 * Draws the rack's "+" insert slot and routes its clicks. A press asks the enclosing
 * QoRackInsertTarget to show its add menu, which may call back showModAddMenu to pop a
 * ModAddMenuContent2 grid under the slot; the id that grid returns reaches resultFromCallOut,
 * which inserts at insertIndex on a later message-loop turn. The anchor child marks the band the
 * menu hangs from.
 */
#include "widgets/rack/AddComp.h"

#include "widgets/controls/QoEditorHost.h"
#include "widgets/rack/ModAddMenuContent2.h"
#include "widgets/rack/QoRackHost.h"

namespace
{
// A plus made of one closed polygon in an 8 x 8 box.
juce::Path makePlus()
{
    juce::Path plus;
    // Twelve corners of a plus whose arms are 2 units thick and centred at 4.
    const float points[][2] { { 3, 0 }, { 3, 3 }, { 0, 3 }, { 0, 5 }, { 3, 5 }, { 3, 8 }, { 5, 8 }, { 5, 5 }, { 8, 5 }, { 8, 3 }, { 5, 3 }, { 5, 0 } };
    plus.startNewSubPath (points[0][0], points[0][1]);
    for (size_t i = 1; i < std::size (points); ++i)
        plus.lineTo (points[i][0], points[i][1]);
    plus.closeSubPath();
    return plus;
}
} // namespace

AddComp::AddComp (int index) : insertIndex (index)
{
    addAndMakeVisible (anchor);
    // The anchor lets clicks through to the slot itself.
    anchor.setInterceptsMouseClicks (false, true);
    setTooltip ("Click to insert an audio effect module here");

    menuLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff202020));
}

AddComp::~AddComp() = default;

juce::Rectangle<int> AddComp::menuSizeFor (juce::Rectangle<int> editorBounds)
{
    // Each side is truncated, e.g. a 1000 x 600 editor gives a 350 x 300 menu.
    return { (int) ((float) editorBounds.getWidth() * 0.35f), (int) ((float) editorBounds.getHeight() * 0.5f) };
}

void AddComp::OpenPopupMenu()
{
    if (auto* content = findParentComponentOfClass<QoRackInsertTarget>())
        content->showAddMenu (*this);
    hover = false;
    repaint();
}

void AddComp::showModAddMenu (const std::array<bool, ModIds::numSources>& available)
{
    if (auto* editor = QoEditorHost::findEditorFor (*this))
    {
        const auto size = menuSizeFor (editor->getLocalBounds());
        juce::PopupMenu menu;
        menu.setLookAndFeel (&menuLook.get());
        menu.addCustomItem (1, std::make_unique<ModAddMenuContent2> (size.getWidth(), size.getHeight(), juce::Colours::white, *this, available));
        const auto screen = anchor.getScreenBounds();
        // The target is a 1 x 1 point at the anchor's left edge, two anchor heights below its top,
        // clamped so it never sits above screen y 0.
        const auto options = juce::PopupMenu::Options().withParentComponent (editor).withTargetComponent (&anchor).withTargetScreenArea (
            { screen.getX(), juce::jmax (screen.getY() + 2 * anchor.getHeight(), 0), 1, 1 });
        menu.showMenuAsync (options);
    }
}

void AddComp::resultFromCallOut (int id)
{
    auto* content = dynamic_cast<juce::Component*> (findParentComponentOfClass<QoRackInsertTarget>());
    if (content == nullptr)
        return;
    // The target is held as a SafePointer and cast again when the call runs, so nothing is
    // inserted if it was deleted meanwhile; the index is captured by value because this slot may
    // be gone too.
    juce::MessageManager::callAsync (
        [safeContent = juce::Component::SafePointer<juce::Component> (content), id, index = insertIndex]
        {
            if (auto* target = dynamic_cast<QoRackInsertTarget*> (safeContent.getComponent()))
                target->insertUnit (id, index);
        });
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void AddComp::componentBeingDeleted (juce::Component&)
{
    hover = false;
    repaint();
}

void AddComp::paint (juce::Graphics& g)
{
    g.fillAll (theme->rackBgColor);
    if (hover)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // Inset by 1 px on each side; sizes are clamped at 0 so a tiny slot draws nothing
        // wrong-sided.
        g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax ((float) getWidth() - 2.0f, 0.0f), juce::jmax ((float) getHeight() - 2.0f, 0.0f), 2.0f);
    }
    g.setColour (juce::Colour (0xff505050));
    g.fillPath (plusPath);
}

void AddComp::resized()
{
    plusPath = makePlus();
    const auto bounds = getLocalBounds().toFloat();
    // The 8 x 8 plus is scaled to fit the slot with its proportions kept and centred.
    plusPath.applyTransform (plusPath.getTransformToScaleToFit (bounds, true));
    const auto H = (float) getHeight();
    // The band is the height less twice a truncated third, e.g. H 30 gives 30 - 2 * 9 = 12, placed
    // at y 15 - 6 = 9.
    const auto d = juce::jmax ((int) (H - 2.0f * (float) (int) (H * 0.33f)), 0);
    anchor.setBounds (0, getHeight() / 2 - d / 2, getWidth(), d);
}
