# What `cmake --install` puts where, and the Debian package that CPack makes of it, laid out as
# Debian's policy wants a game:
#   games/          vantle, webnook and the two commands a player runs, vantle-play and
#                   vantle-settings, which prepare the player's own folder and start them there
#   lib/vantle/     player_dir.sh, the folder-preparing part the commands share with tools/play.sh
#   share/vantle/   the complete game folder that the build assembles
#   share/applications, share/icons, share/metainfo   the desktop entry, its icon (rendered by
#                   the build) and the AppStream metadata that software centres list
#   share/man/      a manual page for each command, share/doc/vantle/ the copyright and changelog
# The commands find everything relative to their own place, so any prefix works.
set(VANTLE_INSTALL_BINDIR games)
set(VANTLE_INSTALL_LIBDIR lib/vantle)
set(VANTLE_INSTALL_CONTENTDIR share/vantle)
set(VANTLE_INSTALL_DOCDIR share/doc/vantle)
set(VANTLE_ICON_SIZE 64)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# --- Programs and the player's commands
install(TARGETS vantle webnook RUNTIME DESTINATION ${VANTLE_INSTALL_BINDIR})
foreach(command vantle-play vantle-settings)
  configure_file(${PROJECT_SOURCE_DIR}/tools/${command}.in ${PROJECT_BINARY_DIR}/${command} @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/${command} DESTINATION ${VANTLE_INSTALL_BINDIR})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/tools/player_dir.sh DESTINATION ${VANTLE_INSTALL_LIBDIR})

# --- The game folder
# Only the shipped content: what the programs write when someone plays in the build's folder
# (the log, the replays) stays out, and the second rule puts the player's own files as shipped,
# from the defaults that no play there changes, over the folder's copies of them.
# The folder's own index page stays out too: the installed one names the installed command. (A
# second copy over the first would be skipped as up to date when both have the same time.)
get_filename_component(game_dir_name ${VANTLE_GAME_DIR} NAME)
install(DIRECTORY ${VANTLE_GAME_DIR}/ DESTINATION ${VANTLE_INSTALL_CONTENTDIR}
        PATTERN out.txt EXCLUDE PATTERN replays EXCLUDE
        REGEX "/${game_dir_name}/index\\.html$" EXCLUDE)
install(DIRECTORY ${VANTLE_PLAYER_DEFAULTS_DIR}/ DESTINATION ${VANTLE_INSTALL_CONTENTDIR})
set(VANTLE_START_COMMAND vantle-play)
configure_file(${PROJECT_SOURCE_DIR}/data/index.html ${PROJECT_BINARY_DIR}/installed/index.html @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/installed/index.html DESTINATION ${VANTLE_INSTALL_CONTENTDIR})

# --- Desktop entry, icon and AppStream metadata
set(VANTLE_ICON ${PROJECT_BINARY_DIR}/vantle.png)
add_custom_command(OUTPUT ${VANTLE_ICON}
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icon.py
                           ${VANTLE_ICON} ${VANTLE_ICON_SIZE}
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icon.py VERBATIM)
add_custom_target(vantle_icon ALL DEPENDS ${VANTLE_ICON})
install(FILES ${packaging}/vantle.desktop DESTINATION share/applications)
install(FILES ${VANTLE_ICON}
        DESTINATION share/icons/hicolor/${VANTLE_ICON_SIZE}x${VANTLE_ICON_SIZE}/apps)
install(FILES ${packaging}/org.example.vantle.metainfo.xml DESTINATION share/metainfo)

# --- Manual pages and the package's documentation
# Debian wants them compressed the way gzip -9n does: at most compression, with no name or
# time stamp in the header, so that the same page always makes the same file.
set(vantle_gzipped "")
# vantle_gzip(SOURCE OUTPUT DESTINATION): installs SOURCE as the gzipped OUTPUT in DESTINATION.
function(vantle_gzip source output destination)
  set(target ${PROJECT_BINARY_DIR}/gzipped/${output})
  add_custom_command(OUTPUT ${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/gzipped
                     COMMAND gzip -9nc ${source} > ${target}
                     DEPENDS ${source})
  install(FILES ${target} DESTINATION ${destination})
  set(vantle_gzipped ${vantle_gzipped} ${target} PARENT_SCOPE)
endfunction()

# The game's commands are in section 6, games; webnook, a server of web pages that is no game,
# in section 1 of the user commands.
foreach(page vantle.6 vantle-play.6 vantle-settings.6 webnook.1)
  string(REGEX REPLACE ".*\\." "" section ${page})
  vantle_gzip(${packaging}/man/${page} ${page}.gz share/man/man${section})
endforeach()
vantle_gzip(${packaging}/changelog changelog.gz ${VANTLE_INSTALL_DOCDIR})
add_custom_target(vantle_gzipped ALL DEPENDS ${vantle_gzipped})

# The copyright file in Debian's machine-readable format holds the licence of LICENSE, whose
# text it takes from there: the paragraphs from "Permission" on, each line indented by one space
# and each empty line a lone dot.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " VANTLE_LICENCE_TEXT " ${licence}")
configure_file(${packaging}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${VANTLE_INSTALL_DOCDIR})

# --- The Debian package
# `cpack -G DEB` in the build folder (or the `package` target) makes vantle_<version>_<arch>.deb
# of the stripped programs. Its dependencies are the packages of the libraries the programs
# link, as dpkg-shlibdeps finds them: the runtime packages, never the -dev ones. The version is
# the one of packaging/changelog's latest entry. The address is a placeholder of the project's
# until it has one of its own: example.org is reserved for that and lintian takes it.
set(CPACK_PACKAGE_NAME vantle)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/changelog)
file(STRINGS ${packaging}/changelog latest LIMIT_COUNT 1)
string(REGEX REPLACE "^vantle \\(([^)]+)\\).*" "\\1" CPACK_PACKAGE_VERSION "${latest}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dense-bullet shooting game with a settings web server")
set(CPACK_PACKAGE_DESCRIPTION "vantle is a two-dimensional shooting game of the dense-bullet\n\
kind, its stages written as Lua scripts; webnook, a small local web server,\n\
shows its settings as web pages.\n\
Run vantle-play to play and vantle-settings for the settings.")
set(CPACK_PACKAGE_CONTACT "vantle developers <vantle@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://vantle.example.org/)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
