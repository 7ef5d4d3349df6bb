/*
 * Shows and edits a unit's control-sequencer lane, 0 meaning none and 1 to numLanes a track, held
 * in laneSlider, which prepareParams binds to a tree property. The lane is set from a right-click
 * menu or by dropping a drag whose description is one of the lane names; each change redraws the
 * bracket, number and overlay shapes and tells the enclosing unit panel. Once linkIndicatedLane
 * has run, the target listens to the editor's indicated-lane value, which counts from 0, and
 * blinks its overlay while that value names its own lane. The shape children ignore the mouse, so
 * presses and drops land on this component.
 */
#include "widgets/rack/CtrlSeqTarget.h"

#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoEditorHost.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

CtrlSeqTarget::CtrlSeqTarget()
{
    // Step 1 from 0, so the slider only ever holds whole lanes, 0 being cleared.
    laneSlider.setRange (0.0, (double) numLanes, 1.0);
    for (auto* shape : { &background, &brackets, &number, &overlay })
        addAndMakeVisible (*shape);
    for (auto* shape : { &background, &brackets, &number, &overlay })
        shape->setInterceptsMouseClicks (false, false);
    overlay.setVisible (false);
    // Any slider change, including one arriving through the attacher, redraws the number.
    laneSlider.onValueChange = [this] { updateDispPath(); };
}

CtrlSeqTarget::~CtrlSeqTarget()
{
    linkedLane.removeListener (this);
    stopTimer (blinkTimer);
}

void CtrlSeqTarget::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::Identifier id)
{
    attacher.attachToSlider (tree, id, 0.0f, { 0.0, (double) numLanes, 1.0, 1.0 }, laneSlider);
    updateDispPath();

    // Linked a second later, and only if the target still exists and is showing; otherwise no
    // blinking is ever linked.
    juce::Timer::callAfterDelay (1000,
                                 [weak = juce::WeakReference<CtrlSeqTarget> (this)]
                                 {
                                     if (weak == nullptr || ! weak->isShowing())
                                         return;
                                     if (auto* host = QoEditorHost::findFor (*weak))
                                         weak->linkIndicatedLane (host->getIndicatedLaneValue());
                                 });
}

void CtrlSeqTarget::linkIndicatedLane (juce::Value indicatedLane)
{
    // Removed before referTo and added after, so repeated calls leave a single registration.
    linkedLane.removeListener (this);
    linkedLane.referTo (indicatedLane);
    linkedLane.addListener (this);
}

bool CtrlSeqTarget::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && names->laneNames.contains (details.description.toString());
}

void CtrlSeqTarget::itemDropped (const SourceDetails& details)
{
    // Names are counted from 0 and lanes from 1: the first name sets lane 1; an unknown name
    // changes nothing.
    const auto lane = names->laneNames.indexOf (details.description.toString());
    if (lane >= 0)
        setLane (lane + 1);
}

juce::PopupMenu CtrlSeqTarget::buildLaneMenu()
{
    juce::PopupMenu menu;
    menu.addItem (clearId, "Clear");
    for (int lane = 1; lane <= numLanes; ++lane)
        menu.addItem (clearId + lane, "Track" + juce::String (lane));
    return menu;
}

void CtrlSeqTarget::mouseDown (const juce::MouseEvent& e)
{
    auto* editor = QoEditorHost::findEditorFor (*this);
    // Only a right press with an editor above opens the menu.
    if (editor == nullptr || ! e.mods.isRightButtonDown())
        return;

    const auto mouse = juce::Desktop::getMousePosition();
    // Sizes follow the editor's width, e.g. 1000 px gives a minimum width of 70 and items 15 high.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.07f * (float) editor->getWidth()))
                             .withStandardItemHeight ((int) (0.015f * (float) editor->getWidth()))
                             .withTargetComponent (this)
                             .withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 })
                             .withParentComponent (editor);
    auto menu = buildLaneMenu();
    menu.setLookAndFeel (&menuLook.get());
    menu.showMenuAsync (options,
                        [safe = juce::Component::SafePointer<CtrlSeqTarget> (this)] (int result)
                        {
                            if (safe != nullptr)
                                safe->laneMenuResult (result);
                        });
}

void CtrlSeqTarget::laneMenuResult (int result)
{
    // Clear maps to lane 0 and Track n to lane n; any other result is ignored.
    if (result >= clearId && result <= clearId + numLanes)
        setLane (result - clearId);
}

void CtrlSeqTarget::setLane (int lane)
{
    // The attached value hears of the change asynchronously, so the display is redrawn here
    // directly.
    laneSlider.setValue ((double) lane, juce::sendNotificationAsync);
    updateDispPath();
    if (auto* unit = findParentComponentOfClass<QoRackUnitPanelBase>())
        unit->ctrlSqTargetIsChanged();
}

void CtrlSeqTarget::enablementChanged()
{
    const auto enabled = isEnabled();
    brackets.setVisible (enabled);
    number.setVisible (enabled);
    if (! enabled)
        overlay.setVisible (false);
}

void CtrlSeqTarget::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (linkedLane))
        return;
    const auto lane = getLane();
    if (lane < 1)
    {
        stopTimer (blinkTimer);
        return;
    }
    // The indicated value counts from 0: "2" blinks lane 3. Empty text, a negative number or
    // another lane stops the blink and hides the overlay.
    const auto indicated = linkedLane.toString().getIntValue();
    if (linkedLane.toString().isEmpty() || indicated < 0 || lane != indicated + 1)
    {
        stopTimer (blinkTimer);
        overlay.setVisible (false);
        return;
    }
    // The overlay shows only while enabled; the first tick after 10 ms starts the blink almost at
    // once.
    overlay.setVisible (isEnabled());
    startTimer (blinkTimer, 10);
}

void CtrlSeqTarget::timerCallback (int timerId)
{
    // A tick from any other timer id stops that timer.
    if (timerId != blinkTimer)
    {
        stopTimer (timerId);
        return;
    }
    startTimer (blinkTimer, blinkMs);
    // Each tick flips the alpha: 1 becomes 0 and 0 becomes 1, so the overlay blinks at blinkMs.
    const auto shown = overlay.getFill().colour.getFloatAlpha();
    overlay.setFill (accent.brighter (0.1f).withAlpha (1.0f - shown));
}

juce::String CtrlSeqTarget::getLaneText() const
{
    const auto lane = getLane();
    return lane < 1 ? juce::String ("--") : juce::String (lane);
}

juce::Rectangle<float> CtrlSeqTarget::getInnerArea() const
{
    const auto b = getLocalBounds().toFloat();
    // The margin is 13% of the height and at least 1.5 px, e.g. 20 px high gives 2.6 and an inner
    // box 14.8 high.
    const auto m = juce::jmax (0.13f * b.getHeight(), 1.5f);
    return { b.getX() + m, b.getY() + m, juce::jmax (b.getWidth() - 2.0f * m, 0.0f), juce::jmax (b.getHeight() - 2.0f * m, 0.0f) };
}

void CtrlSeqTarget::resized()
{
    const auto b = getLocalBounds().toFloat();
    juce::Path bg;
    bg.addRoundedRectangle (b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (b.getWidth() - 2.0f, 0.0f), juce::jmax (b.getHeight() - 2.0f, 0.0f), 2.0f);
    background.setPath (bg);
    background.setFill (juce::Colour (0xff101010));
    updateDispPath();
}

void CtrlSeqTarget::updateDispPath()
{
    const auto inner = getInnerArea();
    const auto l = inner.getX(), t = inner.getY(), r = inner.getRight(), btm = inner.getBottom();
    // Each bracket arm is 28% of the inner height; the four corners are open subpaths of three
    // points, stroked 1 px wide.
    const auto g = 0.28f * inner.getHeight();

    juce::Path corners;
    const auto corner = [&corners] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        corners.startNewSubPath (a);
        corners.lineTo (b);
        corners.lineTo (c);
    };
    corner ({ l, t + g }, { l, t }, { l + g, t });
    corner ({ r - g, t }, { r, t }, { r, t + g });
    corner ({ r, btm - g }, { r, btm }, { r - g, btm });
    corner ({ l + g, btm }, { l, btm }, { l, btm - g });
    juce::Path stroked;
    juce::PathStrokeType (1.0f).createStrokedPath (stroked, corners);
    brackets.setPath (stroked);
    brackets.setFill (accent.darker (0.1f));

    juce::Path box;
    box.addRoundedRectangle (inner, 2.0f);
    overlay.setPath (box);

    juce::GlyphArrangement glyphs;
    // Fitted on one line; the text may be squeezed to 80% width before the font is shrunk, and
    // "--" is shown when no lane is set.
    glyphs.addFittedText (QoCLAF_Base::makeFont ("Numb", 0.88f * inner.getHeight()).boldened(), getLaneText(), l, t, inner.getWidth(), inner.getHeight(),
                          juce::Justification::centred, 1, 0.8f);
    juce::Path text;
    glyphs.createPath (text);
    number.setPath (text);
    number.setFill (accent.brighter (0.3f));
}
