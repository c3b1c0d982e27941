# Runs PROGRAM with ARGUMENTS, without a display, and checks its exit status and that its
# output holds EXPECTED.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{ALSOFT_DRIVERS} null)
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 60)
string(FIND "${out}" "${EXPECTED}" at)
if(NOT status STREQUAL STATUS OR at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: exit ${status} (wanted ${STATUS}), output:\n${out}\n(wanted: ${EXPECTED})")
endif()
