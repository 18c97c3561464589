# What `cmake --install` puts where, and the Debian package that CPack makes of it:
#   bin/            vantle, webnook and the two commands a player runs, vantle-play and
#                   vantle-settings, which prepare the player's own folder and start them there
#   lib/vantle/     player_dir.sh, the folder-preparing part the commands share with tools/play.sh
#   share/vantle/   the complete game folder that the build assembles
#   share/applications, share/icons   the desktop entry and its icon, rendered by the build
# The commands find everything relative to their own place, so any prefix works.
set(VANTLE_INSTALL_BINDIR bin)
set(VANTLE_INSTALL_LIBDIR lib/vantle)
set(VANTLE_INSTALL_CONTENTDIR share/vantle)
set(VANTLE_ICON_SIZE 64)

install(TARGETS vantle webnook RUNTIME DESTINATION ${VANTLE_INSTALL_BINDIR})
foreach(command vantle-play vantle-settings)
  configure_file(${PROJECT_SOURCE_DIR}/tools/${command}.in ${PROJECT_BINARY_DIR}/${command} @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/${command} DESTINATION ${VANTLE_INSTALL_BINDIR})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/tools/player_dir.sh DESTINATION ${VANTLE_INSTALL_LIBDIR})

# What the programs write when someone plays in the build's folder stays out.
install(DIRECTORY ${VANTLE_GAME_DIR}/ DESTINATION ${VANTLE_INSTALL_CONTENTDIR}
        PATTERN out.txt EXCLUDE PATTERN replays EXCLUDE)
# The installed folder's index page, in place of the build's, names the installed command.
set(VANTLE_START_COMMAND vantle-play)
configure_file(${PROJECT_SOURCE_DIR}/data/index.html ${PROJECT_BINARY_DIR}/installed/index.html @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/installed/index.html DESTINATION ${VANTLE_INSTALL_CONTENTDIR})

set(VANTLE_ICON ${PROJECT_BINARY_DIR}/vantle.png)
add_custom_command(OUTPUT ${VANTLE_ICON}
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icon.py
                           ${VANTLE_ICON} ${VANTLE_ICON_SIZE}
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icon.py VERBATIM)
add_custom_target(vantle_icon ALL DEPENDS ${VANTLE_ICON})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantle.desktop DESTINATION share/applications)
install(FILES ${VANTLE_ICON}
        DESTINATION share/icons/hicolor/${VANTLE_ICON_SIZE}x${VANTLE_ICON_SIZE}/apps)

# `cpack -G DEB` in the build folder (or the `package` target) makes vantle_<version>_<arch>.deb.
# Its dependencies are the packages of the libraries the programs link, as dpkg-shlibdeps
# finds them: the runtime packages, never the -dev ones.
set(CPACK_PACKAGE_NAME vantle)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dense-bullet shooting game with a settings web server")
set(CPACK_PACKAGE_DESCRIPTION "vantle is a two-dimensional shooting game of the dense-bullet\n\
kind, its stages written as Lua scripts; webnook, a small local web server,\n\
shows its settings as web pages.\n\
Run vantle-play to play and vantle-settings for the settings.")
set(CPACK_PACKAGE_CONTACT "vantle developers <vantle@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
