# Profile-guided optimisation of the audio path (src/dsp and src/engine), in two passes over
# one build directory, which scripts/build.sh runs:
#   QO_PROFILE=generate  instruments those sources and adds qo_profile_training, whose run
#                        writes the profile into <build>/profile;
#   QO_PROFILE=use       compiles them again with that profile.
# Code the training never runs is optimised as without a profile. A source edited since the
# profile was taken still builds (its counts corrected where they no longer fit); each run
# of scripts/build.sh takes a fresh profile.
set(QO_PROFILE "" CACHE STRING "Profile-guided build of the audio path: generate, use, or empty for none")
set_property(CACHE QO_PROFILE PROPERTY STRINGS "" generate use)
set(QO_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile")

file(GLOB_RECURSE QO_AUDIO_PATH_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/dsp/*.cpp ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)

if(QO_PROFILE STREQUAL "generate")
  set_source_files_properties(${QO_AUDIO_PATH_SOURCES} PROPERTIES
    COMPILE_OPTIONS "-fprofile-generate;-fprofile-update=atomic;-fprofile-dir=${QO_PROFILE_DIR}")
  # every binary that links the library carries the profile's runtime
  target_link_options(QOVantorFree PUBLIC -fprofile-generate)

  add_executable(qo_profile_training ${PROJECT_SOURCE_DIR}/tools/ProfileTraining.cpp)
  target_link_libraries(qo_profile_training PRIVATE QOVantorFree qo_juce_headers)
  target_include_directories(qo_profile_training PRIVATE ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/tests)
elseif(QO_PROFILE STREQUAL "use")
  set_source_files_properties(${QO_AUDIO_PATH_SOURCES} PROPERTIES
    COMPILE_OPTIONS "-fprofile-use;-fprofile-partial-training;-fprofile-correction;-fprofile-dir=${QO_PROFILE_DIR};-Wno-missing-profile;-Wno-coverage-mismatch")
elseif(NOT QO_PROFILE STREQUAL "")
  message(FATAL_ERROR "QO_PROFILE is generate, use or empty, not '${QO_PROFILE}'")
endif()
