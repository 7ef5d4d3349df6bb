// The processor's state document: writer, reader and the chunk, text and preset forms.
#include "plugin/QOVantorAudioProcessor.h"

#include "plugin/DocumentLimit.h"
#include "plugin/HeaviestSave.h"
#include "plugin/QoMainFilterUnitState.h"
#include "plugin/ScopedMessageThreadLock.h"
#include "plugin/StrictXmlReader.h"
#include "plugin/Utf8Bytes.h"

#include <cmath>
#include <string_view>

namespace
{
constexpr int masterInIndex = 5;
constexpr int masterOutIndex = 6;

// A stored parameter value: missing or non-finite counts as absent (the default
// applies); anything else is clamped into the range before it narrows to float.
float storedParameterValue (const juce::XmlElement& root, const juce::String& id, const juce::NormalisableRange<float>& range, float defaultValue)
{
    if (! root.hasAttribute (id))
        return defaultValue;
    const auto value = root.getDoubleAttribute (id);
    if (! std::isfinite (value))
        return defaultValue;
    return (float) juce::jlimit ((double) range.start, (double) range.end, value);
}

// The document's five trees by tag, in document order; invalid where it has none.
enum LoadedTree
{
    mainLoaded,
    filterLoaded,
    modLoaded,
    fxLoaded,
    seqLoaded
};

std::vector<juce::ValueTree> treesOf (const juce::XmlElement& root)
{
    std::vector<juce::ValueTree> trees;
    for (const auto* tag : { "maintree", "filtermain", "modmain", "fxmain", "trigseq" })
    {
        const auto* element = root.getChildByName (tag);
        trees.push_back (element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree());
    }
    return trees;
}

// The document text of a chunk where JUCE's copyXmlToBinary puts it, behind a magic
// number and the text's length; empty when there is none.
std::string_view chunkDocument (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return {};
    return { static_cast<const char*> (data) + 8, (std::size_t) juce::jmin (sizeInBytes - 8, length) };
}

// A host call must never end in an exception; a document that fails to load changes
// nothing. What is no document of ours, or is past the state's limit, never loads.
bool loadStateDocument (QOVantorAudioProcessor& processor, std::string_view bytes)
{
    try
    {
        if (auto root = StrictXmlReader::read (bytes, DocumentLimit::state))
            return processor.loadStateFromXML (root.get(), false, {});
    }
    catch (...)
    {
    }
    return false;
}

void replaceContent (juce::ValueTree& live, const juce::ValueTree& loaded)
{
    live.removeAllChildren (nullptr);
    live.copyPropertiesAndChildrenFrom (loaded, nullptr);
}
} // namespace

void QOVantorAudioProcessor::saveStateToXML (juce::XmlElement& root, juce::String)
{
    // Hosts save from their own thread, while the message thread's timers write these trees.
    const ScopedMessageThreadLock messageThread;
    root.setAttribute ("pluginVersion", getVersionFromString ("1.1.0"));
    root.setAttribute ("presetName", presetNameValue.toString());
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
    {
        float value = 0.0f;
        getValueFromValueTree (value, i);
        root.setAttribute (paramIdList[i], (double) value);
    }
    for (const auto* tree : { &mainTree, &filterMainTree, &modMainTree, &fxMainTree, &trigSeqTree })
        if (auto xml = tree->createXml())
            root.addChildElement (xml.release());
}

void QOVantorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (stateType);
    saveStateToXML (root, {});
    copyXmlToBinary (root, destData);
}

void QOVantorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    chunkLoaded = false;
    if (data != nullptr && sizeInBytes > 0)
        chunkLoaded = loadStateDocument (*this, chunkDocument (data, sizeInBytes));
}

void QOVantorAudioProcessor::getStateAsText (juce::String& text)
{
    juce::XmlElement root (stateType);
    saveStateToXML (root, {});
    text = root.toString();
}

void QOVantorAudioProcessor::setStateFromText (const juce::String& text) { loadStateDocument (*this, utf8Bytes (text)); }

juce::XmlElement QOVantorAudioProcessor::getXmlStateForSaveingPreset (juce::String name)
{
    juce::XmlElement root (stateType);
    saveStateToXML (root, name);
    return root;
}

bool QOVantorAudioProcessor::loadStateFromXML (juce::XmlElement* root, bool, juce::String newPresetName)
{
    // Hosts load from their own thread, while the message thread's timers flush parameter
    // values into the trees through the same undo manager: one at a time.
    const ScopedMessageThreadLock messageThread;
    if (root == nullptr || ! root->hasTagName (stateType))
    {
        stopTimer (undoRedoTimer);
        finishLoad();
        return true;
    }

    const auto loaded = treesOf (*root);
    const auto after = treesAfterLoading (loaded, newPresetName);
    // Whatever is saved after this load, edits and an opened editor included, must load
    // again: a state whose heaviest save passes the limit never enters.
    if (! DocumentLimit::state.admits (HeaviestSave::of (after)))
        return false;

    stopTimer (undoRedoTimer);
    const auto priorLock = mainTree.getProperty ("lock", 0);
    applyParameters (*root, priorLock.toString().getFloatValue() != 0.0f);

    if (const auto& tree = loaded[mainLoaded]; tree.isValid())
    {
        mainTree.copyPropertiesAndChildrenFrom (tree, nullptr);
        // Only the first load (the host restoring its project) takes the stored lock.
        if (! firstLoad)
            mainTree.setProperty ("lock", priorLock, nullptr);
    }

    // The merged tree that was weighed, preset name included.
    if (loaded[filterLoaded].isValid())
        syncValueTreeNotifyListeners (after[filterLoaded], filterMainTree);

    if (const auto& tree = loaded[modLoaded]; tree.isValid())
    {
        replaceContent (modMainTree, tree);
        modData.loadStatesFromVt (tree);
        modData.loadShapePointStatesFromVt (tree);
    }

    if (const auto& tree = loaded[fxLoaded]; tree.isValid())
    {
        replaceContent (fxMainTree, tree);
        fxData.loadStatesFromVt (tree);
    }

    if (const auto& tree = loaded[seqLoaded]; tree.isValid())
    {
        trigSeqTree.copyPropertiesAndChildrenFrom (tree, nullptr);
        seqData.startTimer (0, 10);
        seqData.startTimer (1, 200);
    }

    finishLoad();
    return true;
}

std::vector<juce::ValueTree> QOVantorAudioProcessor::treesAfterLoading (const std::vector<juce::ValueTree>& loaded,
                                                                        const juce::String& newPresetName) const
{
    // The main-filter tree takes only what it holds already: merged into a copy.
    auto filter = filterMainTree;
    if (loaded[filterLoaded].isValid())
    {
        filter = filterMainTree.createCopy();
        syncValueTreeNotifyListeners (loaded[filterLoaded], filter);
        if (newPresetName.isNotEmpty())
            filter.setProperty ("presetname", newPresetName, nullptr);
    }
    const auto loadedOr = [&loaded] (LoadedTree which, const juce::ValueTree& live) { return loaded[which].isValid() ? loaded[which] : live; };
    return { loadedOr (mainLoaded, mainTree), filter, loadedOr (modLoaded, modMainTree), loadedOr (fxLoaded, fxMainTree),
             loadedOr (seqLoaded, trigSeqTree) };
}

void QOVantorAudioProcessor::applyParameters (const juce::XmlElement& root, bool keepMasterGains)
{
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
    {
        if (keepMasterGains && (i == masterInIndex || i == masterOutIndex))
            continue;
        setValueToValueTree (i, storedParameterValue (root, paramIdList[i], paramProfile.getValRange (i), paramProfile.getDefVal (i)));
    }
}

void QOVantorAudioProcessor::finishLoad()
{
    firstLoad = false;
    refreshProgramName();
    startTimer (editorRefreshTimer, 100);
    undoManager.clearUndoHistory();
    gestureUndo.forgetOpenGestures();
    canUndoValue = 0;
    canRedoValue = 0;
    startTimer (clearUndoTimer, 500);
    startTimer (undoRedoTimer, 1000);
}

void QOVantorAudioProcessor::copyPasteCtrlSeqSnapshot (int from, int to)
{
    const auto gridName = [this] (int index) { return gridPatternKey + juce::String (index + 1); };
    auto sourceGrid = trigSeqTree.getChildWithName (gridName (from));
    auto targetGrid = trigSeqTree.getChildWithName (gridName (to));
    if (! targetGrid.isValid())
    {
        targetGrid = juce::ValueTree (gridName (to));
        trigSeqTree.appendChild (targetGrid, nullptr);
    }
    if (sourceGrid.isValid())
        targetGrid.copyPropertiesFrom (sourceGrid, nullptr);
    else
        trigSeqTree.removeChild (targetGrid, nullptr);

    if (auto probabilities = trigSeqTree.getChildWithName (probPatternKey); probabilities.isValid())
    {
        const auto source = probabilities.getChildWithName ("ptrn" + juce::String (from + 1));
        auto target = probabilities.getChildWithName ("ptrn" + juce::String (to + 1));
        if (source.isValid() && ! target.isValid())
        {
            target = juce::ValueTree ("ptrn" + juce::String (to + 1));
            probabilities.appendChild (target, nullptr);
        }
        if (target.isValid())
            for (int k = 1; k <= 16; ++k)
            {
                const juce::Identifier prob ("prob" + juce::String (k));
                target.setProperty (prob, source.isValid() ? source.getProperty (prob, 1.0) : juce::var (1.0), nullptr);
            }
    }

    seqData.recallAllPatternData();
    startTimer (sequencerRefreshTimer, 50);
}

void QOVantorAudioProcessor::getMainFilterStatesForSavingPreset (juce::ValueTree tree)
{
    QoMainFilterUnitState::write (filterData, tree);
}
