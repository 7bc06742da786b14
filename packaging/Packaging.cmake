# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game and its desktop integration, and the Debian package.
#
#   <prefix>/games/koltsegrad                the program (under the prefixes /usr and
#     /usr/local; <bindir>/koltsegrad under any other prefix given when configuring)
#   <datadir>/koltsegrad/Snd/                the sounds, which the program finds from its
#                                            own place (../share/koltsegrad), whatever
#                                            folder it is started from
#   <datadir>/applications, metainfo, icons/hicolor
#   <mandir>/man6/koltsegrad.6.gz            the manual page
#   <docdir>/copyright, changelog.gz         as Debian's packages have them
#
# Only the game is installed: no other target has an install rule.
include(GNUInstallDirs)

set(koltsegrad_sounds
    ${PROJECT_SOURCE_DIR}/Snd/MOVE.WAV ${PROJECT_SOURCE_DIR}/Snd/q1.wav
    ${PROJECT_SOURCE_DIR}/Snd/q2.wav ${PROJECT_SOURCE_DIR}/Snd/music.mid)

# Windows and macOS: the program with its Snd folder beside it, to be started
# from that folder. The desktop integration and the package below are for Linux.
if(WIN32 OR APPLE)
  install(TARGETS koltsegrad RUNTIME DESTINATION .)
  install(FILES ${koltsegrad_sounds} DESTINATION Snd)
  return()
endif()

set(KOLTSEGRAD_APP_ID "org.example.Koltsegrad" CACHE STRING
    "Reverse-DNS id of the desktop entry, the AppStream component and the icon")
# The version is the project's; the changelog's newest entry must name it, and its
# date is the release's (in the metainfo and the manual page).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^koltsegrad \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: "
                      "'${changelog_head}'")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${day}" day_digits)
    if(day_digits EQUAL 1)
      set(day "0${day}")
    endif()
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(KOLTSEGRAD_RELEASE_DATE "${year}-${month}-${day}")
    break()
  endif()
endforeach()
if(NOT KOLTSEGRAD_RELEASE_DATE OR month EQUAL 0)
  message(FATAL_ERROR "packaging/changelog's newest entry has no date cmake can read")
endif()
# The game has no web site of its own; whoever publishes it names theirs here, and
# the AppStream metainfo then carries it.
set(KOLTSEGRAD_HOMEPAGE "" CACHE STRING "Web address of the game's home page (https://...)")
if(NOT KOLTSEGRAD_HOMEPAGE STREQUAL "" AND NOT KOLTSEGRAD_HOMEPAGE MATCHES "^https?://[^ <>&\"]+$")
  message(FATAL_ERROR "KOLTSEGRAD_HOMEPAGE must be a web address, not '${KOLTSEGRAD_HOMEPAGE}'")
endif()

# Software centres show a screenshot only from a web address; whoever publishes the
# game names the one of docs/screenshot.png on their site here.
set(KOLTSEGRAD_SCREENSHOT_URL "" CACHE STRING "Web address of the main window's screenshot (https://...png)")
if(NOT KOLTSEGRAD_SCREENSHOT_URL STREQUAL "" AND NOT KOLTSEGRAD_SCREENSHOT_URL MATCHES "^https://[^ <>&\"]+$")
  message(FATAL_ERROR "KOLTSEGRAD_SCREENSHOT_URL must be an https address, not '${KOLTSEGRAD_SCREENSHOT_URL}'")
endif()

set(packaging_source ${CMAKE_CURRENT_LIST_DIR})
set(packaging_binary ${PROJECT_BINARY_DIR}/packaging)

# --- The program and its sounds -------------------------------------------------
# Where the system keeps games (Debian's section games) when installing into the
# system's own folders; bin/ under any other prefix, such as ~/.local or /opt/koltsegrad.
# The package is made with the prefix /usr whatever the build was configured with.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(koltsegrad_default_gamesdir games)
else()
  set(koltsegrad_default_gamesdir ${CMAKE_INSTALL_BINDIR})
endif()
set(KOLTSEGRAD_INSTALL_GAMESDIR ${koltsegrad_default_gamesdir} CACHE STRING
    "Folder under the prefix the program is installed to (games or bin)")
install(TARGETS koltsegrad RUNTIME DESTINATION ${KOLTSEGRAD_INSTALL_GAMESDIR})
install(FILES ${koltsegrad_sounds} DESTINATION ${CMAKE_INSTALL_DATADIR}/koltsegrad/Snd)

# --- Icons: PNGs drawn from the scalable icon when building ----------------------
set(KOLTSEGRAD_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/assets/app_icon.svg)
set(icon_files)
foreach(size IN LISTS KOLTSEGRAD_ICON_SIZES)
  set(png ${packaging_binary}/icons/${size}x${size}/${KOLTSEGRAD_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_binary}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Drawing the ${size} px application icon"
    VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(koltsegrad_icons ALL DEPENDS ${icon_files})
# So that building just the game leaves everything `cmake --install` needs.
add_dependencies(koltsegrad koltsegrad_icons)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KOLTSEGRAD_APP_ID}.svg)

# --- Manual page, changelog and copyright, compressed as Debian keeps them ---------
find_program(GZIP gzip REQUIRED)
configure_file(${packaging_source}/koltsegrad.6.in ${packaging_binary}/koltsegrad.6 @ONLY)
configure_file(${packaging_source}/changelog ${packaging_binary}/changelog COPYONLY)
set(compressed_docs)
foreach(doc IN ITEMS koltsegrad.6 changelog)
  # -n: no name or time stamp inside, so that the same text gives the same file.
  add_custom_command(OUTPUT ${packaging_binary}/${doc}.gz
    COMMAND ${GZIP} -9nkf ${packaging_binary}/${doc}
    DEPENDS ${packaging_binary}/${doc}
    VERBATIM)
  list(APPEND compressed_docs ${packaging_binary}/${doc}.gz)
endforeach()
add_custom_target(koltsegrad_docs ALL DEPENDS ${compressed_docs})
add_dependencies(koltsegrad koltsegrad_docs)
install(FILES ${packaging_binary}/koltsegrad.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_binary}/changelog.gz ${packaging_source}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Without a home page, AppStream 1.0 (Debian 13) fails the metainfo, and its lintian
# with it; that lintian then reads this override. Older lintian does not know the tag
# and would fail on the override instead, so it goes only where AppStream is 1.0 or newer.
find_program(APPSTREAMCLI appstreamcli)
if(KOLTSEGRAD_HOMEPAGE STREQUAL "" AND APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX MATCH "[0-9]+(\\.[0-9]+)*$" appstream_version "${appstream_version}")
  if(appstream_version VERSION_GREATER_EQUAL 1.0)
    install(FILES ${packaging_source}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME koltsegrad)
  endif()
endif()

# --- Desktop entry, metainfo -----------------------------------------------------
# The desktop entry names the program by its absolute path, which is only known when
# installing: cpack installs with prefix /usr whatever the build was configured with,
# and `cmake --install --prefix` may choose another. So it is written at install time
# (install_generated.cmake) from the templates here.
install(CODE "
  set(koltsegrad_app_id [[${KOLTSEGRAD_APP_ID}]])
  set(koltsegrad_version [[${PROJECT_VERSION}]])
  set(koltsegrad_release_date [[${KOLTSEGRAD_RELEASE_DATE}]])
  set(koltsegrad_homepage [[${KOLTSEGRAD_HOMEPAGE}]])
  set(koltsegrad_screenshot [[${KOLTSEGRAD_SCREENSHOT_URL}]])
  set(koltsegrad_gamesdir [[${KOLTSEGRAD_INSTALL_GAMESDIR}]])
  set(koltsegrad_datadir [[${CMAKE_INSTALL_DATADIR}]])
  set(koltsegrad_templates [[${packaging_source}]])
  set(koltsegrad_work [[${packaging_binary}/install-time]])
  include([[${packaging_source}/install_generated.cmake]])
")

# --- Debian package ---------------------------------------------------------------
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "koltsegrad")
set(CPACK_PACKAGE_VENDOR "Telvorin")
set(CPACK_PACKAGE_CONTACT "Telvorin <games@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-peg ring puzzle with an electromagnet")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Кольцеград (Koltsegrad) is the three-peg ring puzzle: move a stack of rings\n"
  "from the left peg to the right one, never putting a larger ring on a smaller\n"
  "one. The rings are carried by an electromagnet running on a rail above the\n"
  "pegs. From one to ten rings, an East Asian setting and a Russian interface.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME "koltsegrad")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Telvorin <games@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Named here is what the program loads or reads without linking to it: the Qt
# platform plugins, SDL_mixer (loaded when the sound is first needed) and FluidSynth
# for the victory music (SDL_mixer 2.8 only recommends it), a General MIDI soundfont
# and the fonts the look is drawn with. The libraries it links come from
# dpkg-shlibdeps, with their versions; without dpkg-shlibdeps they are named too.
# Each entry holds for Debian 12 and 13: Liberation 2 is fonts-liberation from
# Debian 13 on (fonts-liberation2 is then an empty transitional package), and Qt's
# core library took the t64 name in Debian 13.
set(koltsegrad_runtime_packages
    qt6-qpa-plugins libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3
    "timgm6mb-soundfont | sf2-soundfont-gm | sf3-soundfont-gm"
    fonts-wine "fonts-liberation (>= 1:2) | fonts-liberation2" fonts-comfortaa
    fonts-dejavu-core)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  list(PREPEND koltsegrad_runtime_packages
       "libqt6core6t64 | libqt6core6" libqt6gui6 libqt6widgets6 libqt6svg6)
endif()
list(JOIN koltsegrad_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)

# --- Checks of the installed tree and of the package --------------------------------
if(KOLTSEGRAD_TESTS)
  find_program(DPKG_DEB dpkg-deb)
  list(JOIN KOLTSEGRAD_ICON_SIZES " " icon_sizes_text)
  add_test(NAME packaging_install_tree
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_install_tree.sh
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${KOLTSEGRAD_APP_ID}
                   ${PROJECT_VERSION} "${icon_sizes_text}" ${KOLTSEGRAD_INSTALL_GAMESDIR})
  set_tests_properties(packaging_install_tree PROPERTIES TIMEOUT 300)
  # An install moved to another folder, started from a third: it still finds its sounds.
  find_program(XVFB_FOR_INSTALL Xvfb)
  find_program(ICEWM_FOR_INSTALL icewm)
  if(XVFB_FOR_INSTALL AND ICEWM_FOR_INSTALL)
    add_test(NAME packaging_moved_install
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/moved_install.sh
                     ${PROJECT_BINARY_DIR} ${KOLTSEGRAD_INSTALL_GAMESDIR})
    set(moved_install_env "QT_QPA_PLATFORM=xcb;QT_SCALE_FACTOR=1")
    if(KOLTSEGRAD_SANITIZE)
      # The system libraries' own allocations kept to the end, as for every test.
      list(APPEND moved_install_env
           "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    endif()
    set_tests_properties(packaging_moved_install PROPERTIES
      ENVIRONMENT "${moved_install_env}" TIMEOUT 120 RESOURCE_LOCK xserver)
  endif()
  if(DPKG_DEB)
    add_test(NAME packaging_deb_contents
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_deb.sh
                     ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${KOLTSEGRAD_APP_ID}
                     ${PROJECT_VERSION})
    set_tests_properties(packaging_deb_contents PROPERTIES TIMEOUT 300)
  endif()
endif()
