# JUCE's VST3 wrapper stores a tail behind the plug-in's chunk in every component state
# (eight zero bytes, a binary ValueTree holding its bypass value, the tree's size as 64
# bits, the marker "JUCEPrivateData") and, on load, trusts every number in it: a damaged
# size field reads far outside the state and crashes the host, and a stuffed tree costs
# minutes, gigabytes or the stack. The plug-in is built from a copy of Debian's wrapper in
# which the two places that read the tail call our checked readers instead
# (src/plugin/StoredComponentState, src/plugin/WrapperPrivateBlock). Each edit names the
# exact text it replaces: a wrapper that no longer holds it stops the configure, so a JUCE
# update is looked at before it is built.

set(qo_wrapper_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
set(qo_wrapper_source "${qo_wrapper_dir}/juce_VST3_Wrapper.cpp")
qo_read_juce_source(qo_wrapper "${qo_wrapper_source}")

set(qo_wrapper_check "Check how the new wrapper reads the tail of a stored state before editing the text below.")
function(qo_edit_wrapper what old new)
  qo_edit_juce_text(qo_wrapper "${qo_wrapper_source}" "${what}" "${qo_wrapper_check}" "${old}" "${new}")
  set(qo_wrapper "${qo_wrapper}" PARENT_SCOPE)
endfunction()

qo_edit_wrapper("the include of our tail readers" [==[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
]==] [==[
#include <juce_audio_processors/format_types/juce_VST3Common.h>
#include "plugin/ChunkLoadReport.h"
#include "plugin/StoredComponentState.h"
#include "plugin/WrapperPrivateBlock.h"
]==])

qo_edit_wrapper("the bounded read of the private block" [==[
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
                setBypassed (static_cast<bool> (privateData.getProperty ("Bypass", var (false))));
]==] [==[
                // QO-Vantor: a block past its limit or malformed leaves the bypass as it is.
                if (const auto bypass = WrapperPrivateBlock::readBypass (data, static_cast<size_t> (sizeInBytes)))
                    setBypassed (*bypass);
]==])

qo_edit_wrapper("the checked split of the stored state" [==[
        auto size = (uint64) sizeAsInt;

        // Check if this data was written with a newer JUCE version
        // and if it has the JUCE private data magic code at the end
        auto jucePrivDataIdentifierSize = std::strlen (kJucePrivateDataIdentifier);

        if ((size_t) size >= jucePrivDataIdentifierSize + sizeof (int64))
        {
            auto buffer = static_cast<const char*> (data);

            String magic (CharPointer_UTF8 (buffer + size - jucePrivDataIdentifierSize),
                          CharPointer_UTF8 (buffer + size));

            if (magic == kJucePrivateDataIdentifier)
            {
                // found a JUCE private data section
                uint64 privateDataSize;

                std::memcpy (&privateDataSize,
                             buffer + ((size_t) size - jucePrivDataIdentifierSize - sizeof (uint64)),
                             sizeof (uint64));

                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
            }
        }

        if (size > 0)
            pluginInstance->setStateInformation (data, static_cast<int> (size));
]==] [==[
        // QO-Vantor: a tail whose size field does not frame a private block refuses the
        // whole state, before any byte it points at is read.
        const auto stored = StoredComponentState::split (data, static_cast<size_t> (jmax (0, sizeAsInt)));

        if (! stored.has_value())
            return;

        if (stored->chunk.size > 0)
            pluginInstance->setStateInformation (stored->chunk.data, static_cast<int> (stored->chunk.size));

        // The bypass comes in only with a chunk the plug-in took: a refused state changes nothing.
        const auto* report = dynamic_cast<const ChunkLoadReport*> (pluginInstance);
        const bool chunkTaken = stored->chunk.size == 0 || report == nullptr || report->lastChunkLoaded();

        if (stored->privateBlock.size > 0 && chunkTaken)
            setJucePrivateStateInformation (stored->privateBlock.data, static_cast<int> (stored->privateBlock.size));
]==])

# The plug-in compiles JUCE's VST3 source from beside the edited copy, so that its include
# of "VST3/juce_VST3_Wrapper.cpp" finds the copy; the copy's "../utility/..." includes still
# find the wrapper's own folder.
qo_compile_juce_source_beside_edit(juce_audio_plugin_client_VST3
  "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
  "${CMAKE_BINARY_DIR}/qo_juce_vst3" "VST3/juce_VST3_Wrapper.cpp" "${qo_wrapper}" "${qo_wrapper_dir}")
