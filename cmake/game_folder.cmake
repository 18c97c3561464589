# The complete game folder ${VANTLE_GAME_DIR}: everything vantle and webnook read, so that
# `cd build/vantle-game && ../vantle` plays and `../webnook` serves the settings there.
#   data/      a real directory of copies of data/* (other targets render into it too)
#   save/      the player's shipped defaults and the settings pages
#   the root   webnook.yml, its page, the folder's index page and the rendered bgl.bmp
#   (and each data/stage<N>/background.bmp, rendered from the stage's background.style, and the
#   title's data/title.bmp from data/title.style)
# Every file is a copy, so that what the game or the server writes there never reaches the
# source tree. The player's defaults are copied once more beside it (see below).
set(game_source ${PROJECT_SOURCE_DIR})
# Files of data/ that belong at the folder's root.
set(game_root_files webnook.yml webnook.yml.html index.html)

file(GLOB_RECURSE game_data_files CONFIGURE_DEPENDS RELATIVE ${game_source}/data
     ${game_source}/data/*)
# A stage's background style is the source of its rendered background (below), not content.
list(FILTER game_data_files EXCLUDE REGEX "\\.style$")
file(GLOB game_save_files CONFIGURE_DEPENDS RELATIVE ${game_source}/save ${game_source}/save/*)
file(GLOB game_stage_scripts CONFIGURE_DEPENDS RELATIVE ${game_source}/data
     ${game_source}/data/stage*/stage.lua)

# The stage choices of a settings page are the stages that ship: the build writes one option
# per shipped stage in place of the page's own list.
set(game_stage_options "")
list(SORT game_stage_scripts COMPARE NATURAL)
foreach(script ${game_stage_scripts})
  string(REGEX REPLACE "^stage([0-9]+)/.*" "\\1" number ${script})
  if(game_stage_options STREQUAL "")
    # The first stage is also the choice shown when the file names none.
    string(APPEND game_stage_options
           "\n          <option value=\"${number}\">Stage ${number}</option>")
  else()
    string(APPEND game_stage_options "\n          <option value=\"${number}\" "
           "\${if;stage;${number};selected}>Stage ${number}</option>")
  endif()
endforeach()

# The folder's index page says how the game is started from it; the installed game's says
# its own command (cmake/install.cmake).
set(VANTLE_START_COMMAND tools/play.sh)

set(game_outputs "")
function(game_folder_file source target)
  get_filename_component(dir ${target} DIRECTORY)
  if(target STREQUAL "${VANTLE_GAME_DIR}/index.html")
    configure_file(${source} ${target} @ONLY)
    return()
  endif()
  set(start -1)
  if(source MATCHES "\\.html$")
    file(READ ${source} page)
    string(FIND "${page}" "<select id=\"stage\" name=\"set;stage\">" start)
  endif()
  if(start GREATER -1)
    # A page with a stage choice is written when the build is configured.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    string(SUBSTRING "${page}" ${start} -1 rest)
    string(FIND "${rest}" ">" open)
    string(FIND "${rest}" "\n        </select>" close)
    math(EXPR open "${start} + ${open} + 1")
    math(EXPR close "${start} + ${close}")
    string(SUBSTRING "${page}" 0 ${open} head)
    string(SUBSTRING "${page}" ${close} -1 tail)
    file(CONFIGURE OUTPUT ${target} CONTENT "${head}${game_stage_options}${tail}" @ONLY)
    return()
  endif()
  add_custom_command(OUTPUT ${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}
                     DEPENDS ${source} VERBATIM)
  set(game_outputs ${game_outputs} ${target} PARENT_SCOPE)
endfunction()

foreach(name ${game_data_files})
  if(name IN_LIST game_root_files)
    game_folder_file(${game_source}/data/${name} ${VANTLE_GAME_DIR}/${name})
  else()
    game_folder_file(${game_source}/data/${name} ${VANTLE_GAME_DIR}/data/${name})
  endif()
endforeach()
foreach(name ${game_save_files})
  game_folder_file(${game_source}/save/${name} ${VANTLE_GAME_DIR}/save/${name})
endforeach()

# The player's own files of the folder (webnook.yml and save/ but its pages and styles; the rule
# of tools/player_dir.sh) once more as shipped, in ${VANTLE_PLAYER_DEFAULTS_DIR}: a play or a
# settings session in the game folder changes the folder's copies, never these, from which a
# player's folder and the installed content are made.
game_folder_file(${game_source}/data/webnook.yml ${VANTLE_PLAYER_DEFAULTS_DIR}/webnook.yml)
foreach(name ${game_save_files})
  if(NOT name MATCHES "\\.(html|css)$")
    game_folder_file(${game_source}/save/${name} ${VANTLE_PLAYER_DEFAULTS_DIR}/save/${name})
  endif()
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Renders a background picture with tools/make_background.py: OUTPUT from the style file given
# after it, or the shared background without one.
function(render_background output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${Python3_EXECUTABLE} ${game_source}/tools/make_background.py
                             ${output} ${ARGN}
                     DEPENDS ${game_source}/tools/make_background.py ${ARGN} VERBATIM)
endfunction()

set(VANTLE_BACKGROUND ${VANTLE_GAME_DIR}/bgl.bmp)
render_background(${VANTLE_BACKGROUND})

# Each stage's own background, from its style: data/stage<N>/background.bmp.
set(stage_backgrounds "")
file(GLOB stage_styles CONFIGURE_DEPENDS RELATIVE ${game_source}/data
     ${game_source}/data/stage*/background.style)
foreach(style ${stage_styles})
  get_filename_component(stage_dir ${style} DIRECTORY)
  set(rendered ${VANTLE_GAME_DIR}/data/${stage_dir}/background.bmp)
  render_background(${rendered} ${game_source}/data/${style})
  list(APPEND stage_backgrounds ${rendered})
endforeach()

# The title's background, a picture of its own.
set(VANTLE_TITLE_BACKGROUND ${VANTLE_GAME_DIR}/data/title.bmp)
render_background(${VANTLE_TITLE_BACKGROUND} ${game_source}/data/title.style)

add_custom_target(vantle_game_folder ALL DEPENDS ${game_outputs} ${VANTLE_BACKGROUND}
                  ${stage_backgrounds} ${VANTLE_TITLE_BACKGROUND})
