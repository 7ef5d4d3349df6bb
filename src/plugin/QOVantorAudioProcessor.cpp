/*
 * Owns the plug-in's audio path. The constructor builds the engine over the data handlers and the
 * fifo, loads and rewrites the settings, and starts the timers. prepareToPlay sizes the shared
 * modulation and sidechain blocks and prepares the engine. processBlock cuts each host block into
 * slices no longer than the prepared maximum; each slice gets its sidechain mixdown and input
 * spreading before the engine runs, and the whole block is limited at the end. Message-thread
 * timers turn flags raised elsewhere into juce::Value toggles, editor commands, host notifications
 * and latency reports.
 */
#include "plugin/QOVantorAudioProcessor.h"

#include "dsp/QoFiniteGuard.h"
#include "editor/QOVantorAudioProcessorEditor.h"
#include "plugin/ScopedMessageThreadLock.h"

namespace
{
constexpr int mainBus = 0;
constexpr int sidechainBus = 1;
} // namespace

// Bus order sets the indices: the main input is input bus 0 and the sidechain is input bus 1,
// matching mainBus and sidechainBus.
QOVantorAudioProcessor::QOVantorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::mono(), true)),
      QoParamBase (*this)
{
    activeModUnits.clear();
    paramAttacher.paramUndoManager = &undoManager;
    paramAttacher.undoSteps = &undoSteps;
    // prepareToPlay later overwrites the sample rate and block size; the channel count of 2 stays.
    processSpec = { 1000.0, 10, 2 };
    // Made in the body, so every handler and the fifo it refers to already exists.
    mainEngine = std::make_unique<MainEngine> (filterData, modData, fxData, seqData, audioFifo);
    mainEngine->steinbergOrLogicHost = isSteinbergOrLogic (juce::PluginHostType().type);

    preparePlugin();
    // Reading and then saving at once writes back the values as read, such as a clamped scale or a
    // kept missing folder.
    getSettingFile();
    updateAndSaveSettingFile();
    refreshProgramName();

    filterData.setValueTreeToCashedVt (filterMainTree);
    modData.setValueTreeToCashedVt (modMainTree);
    fxData.setValueTreeToCashedVt (fxMainTree);
    seqData.setValueTreeToCashedVt (trigSeqTree);

    // Periods in milliseconds; the start-up timer fires once and then starts the two 100 ms polls.
    startTimer (startUpTimer, 1000);
    startTimer (hostNoticeTimer, 2000);
    startTimer (undoRedoTimer, 1000);
    startTimer (latencyTimerId, 50);
}

QOVantorAudioProcessor::~QOVantorAudioProcessor()
{
    // Stops ids 0 to 8, which covers every Timer value only while latencyTimerId stays the
    // highest.
    for (int id = 0; id <= latencyTimerId; ++id)
        stopTimer (id);
    // The engine holds references to the data handlers, which are destroyed before it.
    mainEngine.reset();
}

bool QOVantorAudioProcessor::isSteinbergOrLogic (juce::PluginHostType::HostType host)
{
    using Host = juce::PluginHostType;
    return host == Host::AppleLogic || (host >= Host::SteinbergCubase4 && host <= Host::SteinbergTestHost);
}

void QOVantorAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // A host announcing no block size still gets blocks; slices need at least one sample.
    const auto maxSamples = juce::jmax (1, maximumBlockSize);
    processSpec.sampleRate = sampleRate;
    processSpec.maximumBlockSize = (juce::uint32) maxSamples;

    audioFifo.setSize (maxSamples + 1);

    // The old memory is released first; the block's constructor allocates again from the heap
    // block without zeroing, hence the clear.
    modSigHeap.free();
    modSigBlock = juce::dsp::AudioBlock<float> (modSigHeap, (size_t) numModChannels, (size_t) maxSamples);
    modSigBlock.clear();

    sidechainHeap.free();
    sidechainBlock = juce::dsp::AudioBlock<float> (sidechainHeap, 1, (size_t) maxSamples);
    sidechainBlock.clear();
    // seqData gets a view of the same memory, not a separate buffer.
    seqData.sidechainBlock = sidechainBlock;

    // Both chains read one shared modulation block.
    mainEngine->modChain.setModSigBlks (modSigBlock);
    mainEngine->rackChain.setModSigBlks (modSigBlock);
    mainEngine->prepare (processSpec);

    // The engine knows its latency from prepare on, so the first report is already right.
    // Hosts prepare on a thread of their own while the latency timer reports on the
    // message thread; holding that thread still keeps the two reports apart.
    const ScopedMessageThreadLock messageThread;
    setLatencySamples (mainEngine->getLatencySamples());
}

void QOVantorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numIn = getTotalNumInputChannels();
    const auto numOut = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();
    // Example: a mono main input with the sidechain disabled gives 1 input and 2 outputs, so
    // channel 1 is cleared.
    for (auto ch = numIn; ch < numOut; ++ch)
        buffer.clear (ch, 0, numSamples);

    // The position is read once per block and then moved forward slice by slice.
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* head = getPlayHead())
        position = head->getPosition();

    // An empty block skips both the engine and limitOutput.
    if (numSamples <= 0)
        return;

    auto outputBus = getBusBuffer (buffer, false, mainBus);
    const auto sidechain = getBusBuffer (buffer, true, sidechainBus);
    juce::dsp::AudioBlock<float> output (outputBus);

    // Hosts may exceed the prepared maximum: the blocks the engine reads are sized for it.
    const auto maxSlice = (int) processSpec.maximumBlockSize;
    // Example: 1100 samples with a prepared maximum of 512 run as slices of 512, 512 and 76.
    for (int start = 0; start < numSamples; start += maxSlice)
    {
        const auto length = juce::jmin (maxSlice, numSamples - start);
        processSlice (output.getSubBlock ((size_t) start, (size_t) length), sidechain, start, position);
        // Each slice must see its own time, so the position moves on by the slice length.
        MainEngine::advancePosition (position, length, processSpec.sampleRate);
    }

    // Runs once over every output channel after all slices are done.
    limitOutput (buffer, numOut, numSamples);
}

void QOVantorAudioProcessor::processSlice (juce::dsp::AudioBlock<float> output, const juce::AudioBuffer<float>& sidechain,
                                           int start, juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    const auto length = (int) output.getNumSamples();
    // Must come before the loop below, which can overwrite memory that the sidechain input shares.
    copySidechain (sidechain, start, length);

    // Output channels that the main input does not feed may share memory with the
    // sidechain input, so the sidechain must never stay in them: a mono main input is
    // spread over both sides, as a mono track through a stereo effect is; without a
    // main input they are silent.
    const auto mainInputChannels = juce::jmax (0, getChannelCountOfBus (true, mainBus));
    for (auto ch = (size_t) mainInputChannels; ch < output.getNumChannels(); ++ch)
    {
        auto channel = output.getSingleChannelBlock (ch);
        if (mainInputChannels == 1)
            channel.copyFrom (output.getSingleChannelBlock (0));
        else
            channel.clear();
    }

    // Even before preparation the spread input still passes through.
    if (modSigBlock.getNumChannels() == 0)
        return; // not prepared yet: pass through

    juce::dsp::ProcessContextReplacing<float> context (output);
    mainEngine->process (context, position);
}

void QOVantorAudioProcessor::copySidechain (const juce::AudioBuffer<float>& sidechain, int start, int numSamples)
{
    if (sidechainBlock.getNumChannels() == 0)
        return;

    auto* block = sidechainBlock.getChannelPointer (0);
    const auto numChannels = sidechain.getNumChannels();
    if (numChannels == 0)
    {
        // An inactive sidechain feeds silence rather than the last audio it carried.
        juce::FloatVectorOperations::clear (block, numSamples);
        return;
    }

    juce::FloatVectorOperations::copy (block, sidechain.getReadPointer (0, start), numSamples);
    // Only an exact stereo sidechain is summed and scaled: two channels at 1.0 give 1.414, while
    // one channel is copied as it is.
    if (numChannels == 2)
    {
        juce::FloatVectorOperations::add (block, sidechain.getReadPointer (1, start), numSamples);
        juce::FloatVectorOperations::multiply (block, 0.707f, numSamples);
    }
}

void QOVantorAudioProcessor::limitOutput (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    // Each output channel goes through QoFiniteGuard with outputLimit (20).
    for (int ch = 0; ch < numChannels; ++ch)
        QoFiniteGuard::zeroNonFiniteAndLimit (buffer.getWritePointer (ch), numSamples, outputLimit);
}

bool QOVantorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    using Set = juce::AudioChannelSet;
    const auto mainIn = layouts.getMainInputChannelSet();
    // Accepted layouts: a mono or stereo main input, exactly one stereo output, and a sidechain
    // that is absent, disabled, mono or stereo.
    if (mainIn != Set::mono() && mainIn != Set::stereo())
        return false;
    if (layouts.outputBuses.size() != 1 || layouts.getMainOutputChannelSet() != Set::stereo())
        return false;
    if (layouts.inputBuses.size() > 2)
        return false;
    // A missing second input bus is treated as a disabled sidechain.
    const auto sidechain = layouts.inputBuses.size() > 1 ? layouts.inputBuses.getReference (1) : Set::disabled();
    return sidechain.isDisabled() || sidechain == Set::mono() || sidechain == Set::stereo();
}

juce::AudioProcessorEditor* QOVantorAudioProcessor::createEditor()
{
    return new QOVantorAudioProcessorEditor (*this, filterData, modData, fxData, seqData, audioFifo,
                                             polarityChangedValue, indicatedSourceValue, unitListChangedValue,
                                             indicatedSourceValue2, canUndoValue, canRedoValue, paramAttacher, mainTree);
}

void QOVantorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Routed by the first letter of the ID to the data handler that owns it.
    switch (parameterID[0])
    {
        case 'M': modData.handleMacroParams (parameterID, newValue); break;
        case 'S': seqData.setParamVal (parameterID, newValue); break;
        case 'A': filterData.setParamVal (parameterID, newValue); break;
        default: break;
    }
}

namespace
{
// Flips a value between 0 and 1; listeners hear about it asynchronously.
void toggle (juce::Value& value)
{
    // Example: "0" becomes 1 and "1" becomes 0.
    value = 1 - value.toString().getIntValue();
}

void postToEditor (juce::AudioProcessor& processor, int commandId)
{
    // With no editor open, the command is dropped.
    if (auto* editor = processor.getActiveEditor())
        editor->postCommandMessage (commandId);
}
} // namespace

void QOVantorAudioProcessor::timerCallback (int timerID)
{
    switch (timerID)
    {
        case polarityNoticeTimer:
            // exchange reads and clears in one step, so a flag raised after the read waits for the
            // next poll.
            if (modData.polarityChanged.exchange (false))
                toggle (polarityChangedValue);
            break;
        case startUpTimer:
            stopTimer (startUpTimer);
            // Fires once whatever the flag says, so listeners hear from the polarity value at
            // least once after start-up.
            toggle (polarityChangedValue);
            startTimer (polarityNoticeTimer, 100);
            startTimer (unitListNoticeTimer, 100);
            break;
        case unitListNoticeTimer:
            if (modData.unitListChanged.exchange (false))
            {
                // activeModUnits is replaced as a whole from the rack order;
                // checkActiveStateOfModUnit searches it.
                const auto order = modData.rackOrder.read();
                activeModUnits.assign (order.begin(), order.end());
                toggle (unitListChangedValue);
            }
            break;
        case hostNoticeTimer:
            notifyHostOfStateChange();
            break;
        case editorRefreshTimer:
            // Each one-shot timer stops itself before acting, so it fires once per start; the
            // editor receives the command numbers 1000 and 2000.
            stopTimer (editorRefreshTimer);
            postToEditor (*this, 1000);
            break;
        case sequencerRefreshTimer:
            stopTimer (sequencerRefreshTimer);
            postToEditor (*this, 2000);
            break;
        case clearUndoTimer:
            stopTimer (clearUndoTimer);
            undoManager.clearUndoHistory();
            break;
        case undoRedoTimer:
            updateUndoRedoValues();
            break;
        case latencyTimerId:
            announceLatency();
            break;
        default:
            break;
    }
}

void QOVantorAudioProcessor::announceLatency()
{
    // Never from processBlock: JUCE's VST3 wrapper allocates when the latency changes.
    const auto latency = mainEngine->getLatencySamples();
    // The host hears only of a change; at the 50 ms rate, a new latency reaches it within about
    // one tick.
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void QOVantorAudioProcessor::notifyHostOfStateChange()
{
    // One flag per tick, in handler order; a flag left raised toggles on a later tick.
    const bool changed = filterData.stateChanged.exchange (false)
                         || modData.stateChanged.exchange (false)
                         || fxData.stateChanged.exchange (false)
                         || seqData.stateChanged.exchange (false);
    if (! changed)
        return;

    // The last of the 25 parameters is flipped, 0.3 becoming 0.7, so the host sees a parameter
    // value change.
    constexpr int dummyIndex = 24;
    float dummy = 0.0f;
    getValueFromValueTree (dummy, dummyIndex);
    setValueToValueTree (dummyIndex, 1.0f - dummy);
}

bool QOVantorAudioProcessor::checkActiveStateOfModUnit (ModId id) const
{
    // An invalid id is looked up as it stands.
    auto unit = id;
    if (ModIds::isValid (id))
    {
        unit = ModIds::unitOf (id);
        // A macro beyond the ones its unit shows is inactive.
        if (ModIds::kindOf (id) == ModKind::macro)
        {
            const auto& macros = modUnitKind (ModKind::macro);
            const auto firstMacroOfUnit = (size_t) ((unit - macros.firstId) * macros.outputsPerUnit);
            const int shownMacros = modData.macroData[firstMacroOfUnit].macroCount;
            // The position within the unit is compared with >, so with shownMacros 2 the positions
            // 0, 1 and 2 count as active and 3 is inactive.
            if ((id - macros.firstId) % macros.outputsPerUnit > shownMacros)
                return false;
        }
    }
    return std::find (activeModUnits.begin(), activeModUnits.end(), unit) != activeModUnits.end();
}

bool QOVantorAudioProcessor::getModSrcPolarity (int index) const
{
    return modData.isBipolar (index);
}

void QOVantorAudioProcessor::setPresetName (juce::String name)
{
    // An empty name keeps the stored one.
    if (name.isEmpty())
        return;
    filterMainTree.setProperty ("presetname", name, nullptr);
    refreshProgramName();
}

const juce::String QOVantorAudioProcessor::getProgramName (int)
{
    // Host threads get a copy made under the lock.
    const juce::SpinLock::ScopedLockType lock (programNameLock);
    return programName;
}

void QOVantorAudioProcessor::refreshProgramName()
{
    auto name = filterMainTree.getProperty ("presetname").toString();
    // An empty tree name falls back to "Preset", the same as programName's start value.
    if (name.isEmpty())
        name = "Preset";
    {
        const juce::SpinLock::ScopedLockType lock (programNameLock);
        // An unchanged name returns without telling the host.
        if (name == programName)
            return;
        programName = name;
    }
    // The host is told outside the lock, so a host reading the name from another thread is not
    // blocked by this call.
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's plug-in entry point; the wrapper owns the new processor.
    return new QOVantorAudioProcessor();
}
