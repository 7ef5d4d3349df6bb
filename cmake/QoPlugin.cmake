# The plug-in's shared code target (QOVantorFree) is the one static library of our
# code and the JUCE modules; the VST3 bundle, the tests and the benchmarks all link it.

juce_add_plugin(QOVantorFree
  COMPANY_NAME "QO-Plugins"
  COMPANY_WEBSITE "https://qo-plugins.example"
  COMPANY_EMAIL "https://qo-plugins.example/contact"
  PRODUCT_NAME "QO-Vantor free"
  VERSION 1.1.0
  PLUGIN_MANUFACTURER_CODE QOqo
  PLUGIN_CODE Qo51
  FORMATS VST3
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT FALSE
  NEEDS_MIDI_OUTPUT FALSE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS FALSE
  VST3_CATEGORIES Fx
  COPY_PLUGIN_AFTER_BUILD FALSE
  BUNDLE_ID com.qo-plugins.qovantorfree)

juce_generate_juce_header(QOVantorFree)
include(${CMAKE_CURRENT_LIST_DIR}/QoJuceSourceEdits.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QoJuceVst3Wrapper.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QoJuceUtf8Reading.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QoJuceCoreText.cmake)

file(GLOB_RECURSE QO_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
target_sources(QOVantorFree PRIVATE ${QO_SOURCES})

set(QO_FONT_FILES
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/Ubuntu-Light.ttf
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/Ubuntu-Regular.ttf
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/Ubuntu-Medium.ttf
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/Ubuntu-Bold.ttf
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/Barlow-Bold.ttf
  ${PROJECT_SOURCE_DIR}/src/foundation/lookandfeel/fonts/KaushanScript-Regular.ttf)
juce_add_binary_data(QoBinaryData SOURCES ${QO_FONT_FILES})

# The heaviest state the plug-in writes, which a state load weighs against its limit
# (src/plugin/HeaviestSave.h); a test rewrites it when the editor writes more. Embedded at
# configure time, which runs again whenever the file changes (JUCE's binary data would
# keep a stale copy: it follows only its list of files).
include(${CMAKE_CURRENT_LIST_DIR}/QoEmbedFile.cmake)
qo_embed_file(QOVantorFree ${PROJECT_SOURCE_DIR}/src/plugin/HeaviestState.xml heaviestStateXml)

set(QO_PLUGIN_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_USE_FLAC=1
  JUCE_USE_OGGVORBIS=1
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_INCLUDE_FLAC_CODE=0
  JUCE_INCLUDE_OGGVORBIS_CODE=0
  # the test host loads the built bundle through the same library
  JUCE_PLUGINHOST_VST3=1
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_compile_definitions(QOVantorFree PUBLIC ${QO_PLUGIN_DEFINITIONS})
target_include_directories(QOVantorFree PUBLIC ${PROJECT_SOURCE_DIR}/src)

set(QO_JUCE_MODULES
  juce::juce_core juce::juce_events juce::juce_data_structures
  juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
  juce::juce_audio_basics juce::juce_audio_formats juce::juce_audio_processors
  juce::juce_audio_devices juce::juce_audio_utils juce::juce_dsp)

target_link_libraries(QOVantorFree
  PRIVATE QoBinaryData ${QO_JUCE_MODULES}
  PUBLIC juce::juce_recommended_config_flags juce::juce_recommended_warning_flags
         PkgConfig::QO_SYSTEM_LIBS)
target_compile_options(QOVantorFree PUBLIC -msse2)

# What code outside the library (tests, benchmarks) needs to compile against JUCE's
# headers without compiling the module sources a second time.
add_library(qo_juce_headers INTERFACE)
# JUCE's edited module header comes before JUCE's own, as in the library.
target_include_directories(qo_juce_headers INTERFACE "${QO_JUCE_MODULES_OVERLAY}")
foreach(module IN LISTS QO_JUCE_MODULES)
  target_include_directories(qo_juce_headers INTERFACE
    $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(qo_juce_headers INTERFACE
    $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()
target_include_directories(qo_juce_headers INTERFACE
  $<TARGET_PROPERTY:QOVantorFree,INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:QoBinaryData,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(qo_juce_headers INTERFACE
  $<TARGET_PROPERTY:QOVantorFree,COMPILE_DEFINITIONS>)
target_link_libraries(qo_juce_headers INTERFACE QOVantorFree QoBinaryData)

include(${CMAKE_CURRENT_LIST_DIR}/QoProfileGuided.cmake)

# The built bundle (a generator expression).
set(QO_VST3_BUNDLE "$<GENEX_EVAL:$<TARGET_PROPERTY:QOVantorFree_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")

# Where Linux hosts look for VST3 bundles.
install(DIRECTORY "${QO_VST3_BUNDLE}"
        DESTINATION "$ENV{HOME}/.vst3" USE_SOURCE_PERMISSIONS)
