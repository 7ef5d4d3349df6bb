# qo_embed_file(target file symbol): compiles the file's bytes into the target as
#   extern const char symbol[]; extern const std::size_t symbolSize;
# The source is written at configure time, and the configure runs again when the file
# changes, so the build never holds a stale copy.
function(qo_embed_file target file symbol)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT
"// Generated from ${file}; do not edit.
#include <cstddef>
extern const char ${symbol}[] = { ${bytes} };
extern const std::size_t ${symbol}Size = ${size};
")
  target_sources(${target} PRIVATE "${source}")
endfunction()
