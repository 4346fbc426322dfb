# Installing the game like any desktop game: the install rules and the Debian package (CPack's
# DEB generator; ./package builds it).
#
# Each package is a CPack component: the game is "game" (package hoopflick), the server
# "server" (package hoopflick-server, when its libraries are there). Another program becomes a
# package of its own by installing into its own component and naming it, e.g.
#   install(TARGETS hoopflick-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
#   hf_package(server hoopflick-server "the match server" "Runs matches for ...")
# (hf_package installs the package's copyright and changelog and sets its name and description;
# HF_NOTE, when set, is its changelog line instead of the release's).
include(GNUInstallDirs)

# The release: its number is project(... VERSION), its date here; both go into --version, the
# replays' first line, the package, its changelog and the AppStream release.
set(HOOPFLICK_RELEASE_DATE "2027-01-01")
# One line of the changelog (at most 76 characters).
set(HOOPFLICK_RELEASE_NOTE "First packaged release: menu entry, icons, metainfo and manual page.")
# The changelog's form of the date (a fixed hour: two builds of one release give the same bytes).
execute_process(COMMAND date -u -R -d "${HOOPFLICK_RELEASE_DATE} 12:00:00" OUTPUT_VARIABLE HF_RELEASE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${HOOPFLICK_RELEASE_DATE} 12:00:00" OUTPUT_VARIABLE HF_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(HOOPFLICK_APP_ID "org.hoopflick.HoopFlick")
set(HOOPFLICK_HOMEPAGE "https://hoopflick.org" CACHE STRING "The game's home page (the package's and the metainfo's)")
set(HOOPFLICK_SCREENSHOT_URL "${HOOPFLICK_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of docs/ are published (AppStream names screenshots by URL)")
set(HOOPFLICK_MAINTAINER "Hoop Flick developers <packages@hoopflick.org>")

set(HF_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(HF_STAGED ${CMAKE_BINARY_DIR}/packaging)
set(HF_GAMES_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/${PROJECT_NAME})

# The icons: the game's painter at build time, one PNG a size of the hicolor theme.
add_executable(hoopflick_icon ${PROJECT_SOURCE_DIR}/src/tools/paint_icon.cpp)
target_link_libraries(hoopflick_icon PRIVATE game)
set(HF_ICON_SIZES 48 64 128 256 512)
set(HF_ICONS)
foreach(size IN LISTS HF_ICON_SIZES)
  set(icon ${HF_STAGED}/icons/${size}x${size}/${PROJECT_NAME}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HF_STAGED}/icons/${size}x${size}
    COMMAND hoopflick_icon ${size} ${icon}
    DEPENDS hoopflick_icon VERBATIM)
  list(APPEND HF_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# The menu entry and the AppStream metainfo, with the release filled in.
configure_file(${HF_PACKAGING}/hoopflick.desktop.in ${HF_STAGED}/${HOOPFLICK_APP_ID}.desktop @ONLY)
configure_file(${HF_PACKAGING}/hoopflick.metainfo.xml.in ${HF_STAGED}/${HOOPFLICK_APP_ID}.metainfo.xml @ONLY)

# The manual page, made from --help by help2man (Debian's). Without help2man the page is left out
# of a plain build; ./package installs help2man first.
find_program(HELP2MAN help2man)
set(HF_MAN ${HF_STAGED}/${PROJECT_NAME}.6.gz)
if(HELP2MAN)
  add_custom_command(OUTPUT ${HF_MAN}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HF_RELEASE_EPOCH} ${HELP2MAN} --no-info --no-discard-stderr --section=6
            "--name=flick the ball into the hoop, a 3D basketball shooting game"
            --include=${HF_PACKAGING}/hoopflick.h2m --output=${HF_STAGED}/${PROJECT_NAME}.6 $<TARGET_FILE:hoopflick>
    COMMAND gzip -9nf ${HF_STAGED}/${PROJECT_NAME}.6
    DEPENDS hoopflick ${HF_PACKAGING}/hoopflick.h2m VERBATIM)
  install(FILES ${HF_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
endif()
add_custom_target(hoopflick_desktop_files ALL DEPENDS ${HF_ICONS} $<$<BOOL:${HELP2MAN}>:${HF_MAN}>)

# A package's own papers: its copyright and its changelog (Debian's format, compressed without a
# time stamp so that two builds of one release give the same bytes).
# The description's lines are wrapped by hand, within 80 columns.
function(hf_package component package synopsis description)
  string(TOUPPER ${component} C)
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  set(CPACK_COMPONENT_${C}_DESCRIPTION "${synopsis}\n${description}" PARENT_SCOPE)
  set(HF_PACKAGE ${package})
  if(NOT HF_NOTE)
    set(HF_NOTE "${HOOPFLICK_RELEASE_NOTE}")
  endif()
  configure_file(${HF_PACKAGING}/changelog.in ${HF_STAGED}/${package}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${HF_STAGED}/${package}/changelog)
  install(FILES ${HF_PACKAGING}/copyright ${HF_STAGED}/${package}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  set(CPACK_COMPONENTS_ALL ${CPACK_COMPONENTS_ALL} ${component} PARENT_SCOPE)
endfunction()

# The game: the program in /usr/games, its content in /usr/share/games/hoopflick (where the
# installed program looks for it), the menu entry, the metainfo.
install(TARGETS hoopflick RUNTIME DESTINATION ${CMAKE_INSTALL_PREFIX}/games COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${HF_GAMES_DATADIR} COMPONENT game
        FILES_MATCHING PATTERN "*.json" PATTERN "*.po")
install(FILES ${HF_SUBSET_FONTS} DESTINATION ${HF_GAMES_DATADIR}/fonts COMPONENT game)
install(FILES ${HF_STAGED}/${HOOPFLICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT game)
install(FILES ${HF_STAGED}/${HOOPFLICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo COMPONENT game)
hf_package(game ${PROJECT_NAME} "3D basketball shooting game"
  "Flick the ball from the bottom of the screen towards the hoop: the swipe's\nlength sets the speed, the point under the finger sets the aim, and the\nball flies under real physics. Six single-player modes, missions and a\njourney of levels, classic matches and an eight-player tournament against\na computer shooter, a ball store and a shop.")

# The server: the program in /usr/sbin (a daemon the system starts, not a command players run),
# its manual page in section 8, its system service (installed, not enabled) and the service's
# options in /etc/default. It verifies games with the installed game of its own version, so it
# depends on exactly that package.
if(TARGET hoopflick-server)
  set(HF_SERVER_PACKAGING ${HF_PACKAGING}/server)
  install(TARGETS hoopflick-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
  install(FILES ${HF_SERVER_PACKAGING}/hoopflick-server.service DESTINATION /lib/systemd/system COMPONENT server)
  install(FILES ${HF_SERVER_PACKAGING}/default DESTINATION /etc/default RENAME hoopflick-server COMPONENT server)
  if(HELP2MAN)
    set(HF_SERVER_MAN ${HF_STAGED}/hoopflick-server.8.gz)
    add_custom_command(OUTPUT ${HF_SERVER_MAN}
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HF_RELEASE_EPOCH} ${HELP2MAN} --no-info --section=8
              "--name=players, verified scores, boards and ghosts for Hoop Flick"
              --include=${HF_SERVER_PACKAGING}/hoopflick-server.h2m --output=${HF_STAGED}/hoopflick-server.8
              $<TARGET_FILE:hoopflick-server>
      COMMAND gzip -9nf ${HF_STAGED}/hoopflick-server.8
      DEPENDS hoopflick-server ${HF_SERVER_PACKAGING}/hoopflick-server.h2m VERBATIM)
    install(FILES ${HF_SERVER_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
    add_custom_target(hoopflick_server_files ALL DEPENDS ${HF_SERVER_MAN})
  endif()
  set(HF_NOTE "First packaged release of the server: its system service and manual page.")
  hf_package(server hoopflick-server "server of the Hoop Flick basketball game"
    "Keeps the players of Hoop Flick by their keys, verifies every submitted game\nby playing its replay again in the installed game, and serves the boards of\nverified scores and the ghosts of the best games, on SQLite or PostgreSQL.\nThe package installs a hardened system service, not enabled.")
  unset(HF_NOTE)
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "hoopflick (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
      ${HF_SERVER_PACKAGING}/conffiles ${HF_SERVER_PACKAGING}/postinst ${HF_SERVER_PACKAGING}/prerm
      ${HF_SERVER_PACKAGING}/postrm)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

# The Debian packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Hoop Flick developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HOOPFLICK_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HOOPFLICK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HOOPFLICK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links, from dpkg-shlibdeps; the ones it opens at run time by name (SDL's GL and
# EGL, SDL_mixer for sound, libcurl for pictures by URL) and the fonts it draws with, by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libegl1, libgl1 | libgles2, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libcurl4, libgl1-mesa-dri")
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
