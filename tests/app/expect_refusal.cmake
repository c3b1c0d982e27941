# Runs PROGRAM with ARGUMENTS, without a display, and checks its exit status and that its
# output holds EXPECTED.
# With FOLDER the run happens in that folder, emptied first, and must leave nothing in it (files
# written half-way included) beyond the symbolic link LINK ("name=target") made beforehand.
# FILE_SIZE_LIMIT (in 512-byte blocks) makes every write past that size fail, as on a full disk.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{ALSOFT_DRIVERS} null)
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
set(directory "")
if(FOLDER)
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
  set(directory WORKING_DIRECTORY "${FOLDER}")
  if(LINK)
    string(REPLACE "=" ";" link "${LINK}")
    list(GET link 0 link_name)
    list(GET link 1 link_target)
    file(CREATE_LINK "${link_target}" "${FOLDER}/${link_name}" SYMBOLIC)
  endif()
endif()
set(command ${PROGRAM} ${arguments})
if(FILE_SIZE_LIMIT)
  # The signal the limit raises is left at its default, which ends the process: the program
  # itself ignores it, so that the write fails with an error it sees.
  set(command sh -c "ulimit -f ${FILE_SIZE_LIMIT} && exec \"$0\" \"$@\"" ${command})
endif()
execute_process(COMMAND ${command} ${directory} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 60)
string(FIND "${out}" "${EXPECTED}" at)
if(NOT status STREQUAL STATUS OR at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: exit ${status} (wanted ${STATUS}), output:\n${out}\n(wanted: ${EXPECTED})")
endif()
if(FOLDER)
  file(GLOB left RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
  list(REMOVE_ITEM left "${link_name}")
  if(left)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: left ${left} in ${FOLDER}")
  endif()
  if(LINK AND NOT IS_SYMLINK "${FOLDER}/${link_name}")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: replaced the link ${link_name}")
  endif()
endif()
