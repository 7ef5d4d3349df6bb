# Edits of Debian's JUCE sources that the plug-in compiles instead of the originals. Each
# edit names the exact text it replaces: a source that no longer holds it stops the
# configure, so a JUCE update is looked at before it is built.

# Reads a JUCE source to edit into `text_var`; a changed source configures again.
function(qo_read_juce_source text_var source)
  file(READ "${source}" text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Replaces the one place where the text in `text_var`, read from `source`, holds `old`
# with `new`; `check` says what to look at in a changed JUCE before editing `old`.
function(qo_edit_juce_text text_var source what check old new)
  string(FIND "${${text_var}}" "${old}" first)
  string(FIND "${${text_var}}" "${old}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR
      "JUCE has changed: ${source} does not hold, exactly once, the text that ${what} "
      "replaces (${CMAKE_CURRENT_LIST_FILE}). ${check}\n${old}")
  endif()
  string(REPLACE "${old}" "${new}" edited "${${text_var}}")
  set(${text_var} "${edited}" PARENT_SCOPE)
endfunction()

# Adds `addition` after the one place where the text in `text_var` holds `anchor`.
function(qo_add_after_juce_text text_var source what check anchor addition)
  qo_edit_juce_text(${text_var} "${source}" "${what}" "${check}" "${anchor}" "${anchor}${addition}")
  set(${text_var} "${${text_var}}" PARENT_SCOPE)
endfunction()

# Writes an edited JUCE source to `path`, only when it changes, so that a configure alone
# rebuilds nothing.
function(qo_write_juce_edit path text)
  file(WRITE "${path}.new" "${text}")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
endfunction()

# Compiles `module_source`, one of `target`'s sources, from a copy in `copy_dir` beside the
# edited text written to `copy_dir`/`edited_path`, so that its include of `edited_path`
# finds the edit; every other include it makes still finds JUCE's folder `include_dir`.
function(qo_compile_juce_source_beside_edit target module_source copy_dir edited_path edited_text include_dir)
  qo_write_juce_edit("${copy_dir}/${edited_path}" "${edited_text}")

  get_filename_component(name "${module_source}" NAME)
  set(source_copy "${copy_dir}/${name}")
  configure_file("${module_source}" "${source_copy}" COPYONLY)
  get_target_property(sources ${target} INTERFACE_SOURCES)
  list(FIND sources "${module_source}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "JUCE's target ${target} no longer compiles ${module_source}: "
                        "${CMAKE_CURRENT_LIST_FILE} cannot compile it beside its edit.")
  endif()
  list(REMOVE_AT sources ${at})
  list(INSERT sources ${at} "${source_copy}")
  set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${sources}")
  set_source_files_properties("${source_copy}" PROPERTIES COMPILE_OPTIONS "-iquote${include_dir}")
endfunction()
