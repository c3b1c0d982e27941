# Writes the build's version and commit into OUT (a C++ include), run at every build so the
# commit follows the checked-out tree; the file is rewritten only when its text changes, so an
# unchanged commit recompiles nothing.
# Inputs: OUT, VERSION, SOURCE_DIR.
execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed)
  set(commit "")  # no git or no repository: the label shows "0"
endif()
set(text "// Made by scripts/build_info.cmake at build time.\n#define KESTRUNE_VERSION \"${VERSION}\"\n#define KESTRUNE_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
