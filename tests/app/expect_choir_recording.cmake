# Plays the music level alone through OpenAL Soft's wave writer, in a window on the offscreen
# driver so that the game keeps real time with the recording, then checks the recording with
# check_choir_recording.py: not silent, the tones the scripted taps start come in in order, and
# (with CLAPS) at least that many claps of the clapping row are heard after them.
set(recording "${CMAKE_CURRENT_BINARY_DIR}/choir_recording.wav")
set(config "${CMAKE_CURRENT_BINARY_DIR}/choir_recording.conf")
set(home "${CMAKE_CURRENT_BINARY_DIR}/choir_home")
file(REMOVE_RECURSE "${recording}" "${home}")
file(WRITE "${config}" "[wave]\nfile = ${recording}\n")
set(ENV{ALSOFT_CONF} "${config}")
set(ENV{ALSOFT_DRIVERS} wave)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{LP_NUM_THREADS} 2)
set(ENV{XDG_CONFIG_HOME} "${home}/config")
set(ENV{XDG_STATE_HOME} "${home}/state")
execute_process(COMMAND ${PROGRAM} --device web --url "https://host/?scene=${LEVEL}" --frames 1100
                        --input ${INPUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
if(NOT status EQUAL 0 OR out MATCHES "error: " OR NOT out MATCHES "Load Scene: -1")
  message(FATAL_ERROR "the music level run failed (exit ${status}), output:\n${out}")
endif()
set(clap_check)
if(CLAPS)
  set(clap_check --claps ${CLAPS})
endif()
execute_process(COMMAND python3 ${CHECK} "${recording}" ${clap_check} ${TONES} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${recording}: ${out}")
endif()
file(REMOVE_RECURSE "${recording}" "${config}" "${home}")
