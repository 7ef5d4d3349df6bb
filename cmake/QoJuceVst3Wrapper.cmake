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
set(qo_copy_dir "${CMAKE_BINARY_DIR}/qo_juce_vst3")
set(qo_wrapper_copy "${qo_copy_dir}/VST3/juce_VST3_Wrapper.cpp")
file(READ "${qo_wrapper_source}" qo_wrapper)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qo_wrapper_source}")

# Replaces the one place where the wrapper holds `old` with `new`.
function(qo_edit_wrapper what old new)
  string(FIND "${qo_wrapper}" "${old}" first)
  string(FIND "${qo_wrapper}" "${old}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR
      "JUCE's VST3 wrapper has changed: ${qo_wrapper_source} does not hold, exactly once, "
      "the text that ${what} replaces (cmake/QoJuceVst3Wrapper.cmake). Check how the new "
      "wrapper reads the tail of a stored state before editing the text below.\n${old}")
  endif()
  string(REPLACE "${old}" "${new}" edited "${qo_wrapper}")
  set(qo_wrapper "${edited}" PARENT_SCOPE)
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

# Written only when it changes, so a configure alone rebuilds nothing.
file(WRITE "${qo_wrapper_copy}.new" "${qo_wrapper}")
file(COPY_FILE "${qo_wrapper_copy}.new" "${qo_wrapper_copy}" ONLY_IF_DIFFERENT)

# The plug-in compiles JUCE's VST3 source from beside the edited copy, so that its include
# of "VST3/juce_VST3_Wrapper.cpp" finds the copy; the copy's "../utility/..." includes still
# find the wrapper's own folder.
set(qo_juce_vst3_source "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
set(qo_vst3_source_copy "${qo_copy_dir}/juce_audio_plugin_client_VST3.cpp")
configure_file("${qo_juce_vst3_source}" "${qo_vst3_source_copy}" COPYONLY)
get_target_property(qo_vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FIND qo_vst3_sources "${qo_juce_vst3_source}" qo_at)
if(qo_at EQUAL -1)
  message(FATAL_ERROR "JUCE's target juce_audio_plugin_client_VST3 no longer compiles ${qo_juce_vst3_source}: "
                      "cmake/QoJuceVst3Wrapper.cmake cannot compile it beside its copy of the wrapper.")
endif()
list(REMOVE_AT qo_vst3_sources ${qo_at})
list(INSERT qo_vst3_sources ${qo_at} "${qo_vst3_source_copy}")
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${qo_vst3_sources}")
set_source_files_properties("${qo_vst3_source_copy}" PROPERTIES COMPILE_OPTIONS "-iquote${qo_wrapper_dir}")
