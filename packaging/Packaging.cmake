# Installing the game and its desktop integration, and the Debian package.
#
#   <prefix>/games/koltsegrad                starts the game from <datadir>/koltsegrad
#     (under the prefixes /usr and /usr/local; <bindir>/koltsegrad under any other)
#   <libexecdir>/koltsegrad/koltsegrad       the program itself
#   <datadir>/koltsegrad/Snd/                the sounds, which it opens as Snd/... from
#                                            the current directory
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
# The date of release ${PROJECT_VERSION}; moves together with the version.
set(KOLTSEGRAD_RELEASE_DATE "2026-12-14" CACHE STRING "Release date of this version (YYYY-MM-DD)")
# The game has no web site of its own; whoever publishes it names theirs here, and
# the AppStream metainfo then carries it.
set(KOLTSEGRAD_HOMEPAGE "" CACHE STRING "Web address of the game's home page (https://...)")
if(NOT KOLTSEGRAD_HOMEPAGE STREQUAL "" AND NOT KOLTSEGRAD_HOMEPAGE MATCHES "^https?://[^ <>&\"]+$")
  message(FATAL_ERROR "KOLTSEGRAD_HOMEPAGE must be a web address, not '${KOLTSEGRAD_HOMEPAGE}'")
endif()

set(packaging_source ${CMAKE_CURRENT_LIST_DIR})
set(packaging_binary ${PROJECT_BINARY_DIR}/packaging)

# --- The program and its sounds -------------------------------------------------
install(TARGETS koltsegrad RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/koltsegrad)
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

# --- Launcher, desktop entry, metainfo -------------------------------------------
# The launcher and the desktop entry name absolute folders, and these are only
# known when installing: cpack installs with prefix /usr whatever the build was
# configured with, and `cmake --install --prefix` may choose another. So they are
# written at install time (install_generated.cmake) from the templates here.
install(CODE "
  set(koltsegrad_app_id [[${KOLTSEGRAD_APP_ID}]])
  set(koltsegrad_version [[${PROJECT_VERSION}]])
  set(koltsegrad_release_date [[${KOLTSEGRAD_RELEASE_DATE}]])
  set(koltsegrad_homepage [[${KOLTSEGRAD_HOMEPAGE}]])
  set(koltsegrad_bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(koltsegrad_libexecdir [[${CMAKE_INSTALL_LIBEXECDIR}]])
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
    qt6-qpa-plugins libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 timgm6mb-soundfont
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
                   ${PROJECT_VERSION} "${icon_sizes_text}")
  set_tests_properties(packaging_install_tree PROPERTIES TIMEOUT 300)
  if(DPKG_DEB)
    add_test(NAME packaging_deb_contents
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/check_deb.sh
                     ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${KOLTSEGRAD_APP_ID}
                     ${PROJECT_VERSION})
    set_tests_properties(packaging_deb_contents PROPERTIES TIMEOUT 300)
  endif()
endif()
