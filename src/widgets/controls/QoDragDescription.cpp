#include "widgets/controls/QoDragDescription.h"

#include "data/ModId.h"
#include "engine/mod/ModSrcHandler.h"

namespace
{
const juce::String panelSuffix { "_panel" };

// First unit id and unit count of each modulation-unit kind. XY pads, 2-D LFOs
// and macro units own more outputs than units, so ids such as 20 (an XY output)
// name no unit.
struct UnitRun
{
    int first;
    int count;
};

constexpr UnitRun modRackUnits[] {
    { ModIds::firstLfo, 8 },     { ModIds::firstRnd, 4 },    { ModIds::firstEnvf, 4 },    { ModIds::firstXy, 4 },
    { ModIds::firstStepSeq, 4 }, { ModIds::firstShaper, 4 }, { ModIds::firstTwodLfo, 4 }, { ModIds::firstMacro, 2 },
    { ModIds::firstGateSeq, 4 }, { ModIds::firstMath, 4 },
};
// The editor's container: unit panels and drag handles are containers of their own
// inside it, so the nearest one says nothing about which editor a component is in.
juce::DragAndDropContainer* outermostDragContainer (juce::Component& c)
{
    juce::DragAndDropContainer* outermost = nullptr;
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* container = dynamic_cast<juce::DragAndDropContainer*> (p))
            outermost = container;
    return outermost;
}
} // namespace

namespace QoDragDescription
{
juce::String forUnitPanel (int unitId)
{
    return juce::String (unitId) + panelSuffix;
}

int unitOfPanel (const juce::String& description)
{
    if (! description.endsWith (panelSuffix))
        return -1;
    const auto number = description.dropLastCharacters (panelSuffix.length());
    if (number.isEmpty() || number.length() > 4 || ! number.containsOnly ("0123456789"))
        return -1;
    return number.getIntValue();
}

bool isModRackUnit (int unitId)
{
    for (const auto& run : modRackUnits)
        if (unitId >= run.first && unitId < run.first + run.count)
            return true;
    return false;
}

int modRackUnitToMove (const juce::String& description, int ownId)
{
    const auto unit = unitOfPanel (description);
    return unit != ownId && isModRackUnit (unit) ? unit : -1;
}

int sourceIndex (const juce::String& description)
{
    const juce::SharedResourcePointer<ModSrcHandler> names;
    return names->sourceNames.indexOf (description, false);
}

int laneIndex (const juce::String& description)
{
    const juce::SharedResourcePointer<ModSrcHandler> names;
    return names->laneNames.indexOf (description, false);
}

bool isFromSameEditor (const juce::DragAndDropTarget::SourceDetails& details, juce::Component& target)
{
    auto* source = details.sourceComponent.get();
    if (source == nullptr)
        return false;
    auto* container = outermostDragContainer (target);
    return container != nullptr && container == outermostDragContainer (*source);
}
} // namespace QoDragDescription
