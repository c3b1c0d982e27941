# The library stack, bottom to top: one entry per level, the libraries on it separated by spaces.
# A library links only libraries of lower levels; scripts/check-layers reads this table too, to
# check the includes. README.md ("For developers") says what sits on each level.
set(KESTRUNE_STACK
  "kestrune_engine_platform"
  "kestrune_engine_core"
  "kestrune_engine_loop"
  "kestrune_engine_input kestrune_engine_physics kestrune_engine_render kestrune_engine_audio"
  "kestrune_engine_ui"
  "kestrune_framework"
  "kestrune_geometry_math"
  "kestrune_presentation_camera kestrune_presentation_localization kestrune_scenes_values kestrune_mechanics_character_parts kestrune_lines_base"
  "kestrune_geometry_components kestrune_presentation_looks kestrune_logic_values"
  "kestrune_input kestrune_animation_sound kestrune_physics kestrune_presentation_camera_placement"
  "kestrune_characters kestrune_animation_sound_game_sound kestrune_lines kestrune_presentation_effects"
  "kestrune_mechanics_interactions kestrune_physics_characters kestrune_logic_sources kestrune_framework_cursor kestrune_mechanics_talking kestrune_lines_sound kestrune_physics_lines kestrune_presentation_screen kestrune_lines_objects kestrune_mechanics_squeeze kestrune_lines_streams"
  "kestrune_scenes_flow kestrune_lines_cursor kestrune_logic_conditions kestrune_scenes_scripts kestrune_mechanics_schemes kestrune_scenes_setup"
  "kestrune_presentation_ui kestrune_scenes_restore"
  "kestrune_demo"
  "kestrune_game"
)

# The kestrune_* library targets defined in dir and below.
function(kestrune_collect_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^kestrune_" AND type MATCHES "LIBRARY$")
      list(APPEND found ${t})
    endif()
  endforeach()
  foreach(d IN LISTS subdirs)
    kestrune_collect_libraries(${d} sub)
    list(APPEND found ${sub})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives each library of the stack its level and refuses, at configure time, a library that has
# none or a link to a kestrune_* library that is not on a lower level.
function(kestrune_check_layers)
  set(level 0)
  foreach(entry IN LISTS KESTRUNE_STACK)
    math(EXPR level "${level} + 1")
    string(REPLACE " " ";" libraries "${entry}")
    foreach(library IN LISTS libraries)
      set(level_of_${library} ${level})
    endforeach()
  endforeach()
  kestrune_collect_libraries(${CMAKE_SOURCE_DIR} libraries)
  foreach(library IN LISTS libraries)
    if(NOT DEFINED level_of_${library})
      message(FATAL_ERROR "${library} has no level: add it to KESTRUNE_STACK in cmake/layers.cmake")
    endif()
    get_target_property(links ${library} LINK_LIBRARIES)
    get_target_property(interface_links ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link MATCHES "^kestrune_" AND NOT link STREQUAL library)
        if(NOT DEFINED level_of_${link})
          message(FATAL_ERROR "${library} links ${link}, which has no level in cmake/layers.cmake")
        elseif(NOT level_of_${link} LESS level_of_${library})
          message(FATAL_ERROR "${library} (level ${level_of_${library}}) links ${link} (level ${level_of_${link}}): "
                              "a library links only lower levels (cmake/layers.cmake)")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
