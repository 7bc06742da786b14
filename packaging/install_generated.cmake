# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs while installing (included from cmake_install.cmake): writes the desktop entry
# and the AppStream metainfo for the prefix being installed to, then installs them.
# DESTDIR, the install manifest and the prefix given to `cmake --install --prefix` or
# chosen by cpack are all honoured by file(INSTALL).

# An install folder as an absolute path under the prefix of this installation.
function(koltsegrad_full_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# In a function, so that nothing set here is left in the install script's scope.
function(koltsegrad_install_generated)
  koltsegrad_full_dir(games_dir "${koltsegrad_gamesdir}")
  koltsegrad_full_dir(data_dir "${koltsegrad_datadir}")

  # The names the templates use.
  set(KOLTSEGRAD_APP_ID "${koltsegrad_app_id}")
  set(KOLTSEGRAD_PROGRAM "${games_dir}/koltsegrad")
  set(KOLTSEGRAD_RELEASE_DATE "${koltsegrad_release_date}")
  set(PROJECT_VERSION "${koltsegrad_version}")
  set(KOLTSEGRAD_SCREENSHOT_ELEMENT "")
  if(NOT koltsegrad_screenshot STREQUAL "")
    string(CONCAT KOLTSEGRAD_SCREENSHOT_ELEMENT
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The board: three pegs, the rings and the electromagnet</caption>\n"
      "      <image>${koltsegrad_screenshot}</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  set(KOLTSEGRAD_HOMEPAGE_ELEMENT "")
  if(NOT koltsegrad_homepage STREQUAL "")
    set(KOLTSEGRAD_HOMEPAGE_ELEMENT "  <url type=\"homepage\">${koltsegrad_homepage}</url>\n")
  endif()

  # The desktop entry's Exec forbids some characters, and quoting them there is
  # read differently by different desktops.
  if(KOLTSEGRAD_PROGRAM MATCHES "['\"`$\\\\%\n ]")
    message(FATAL_ERROR "koltsegrad: install path '${KOLTSEGRAD_PROGRAM}' contains a "
                        "character the desktop entry cannot carry")
  endif()

  # A folder of its own for each destination, so that installs side by side
  # (cpack and a test, say) do not write over each other's files.
  string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(work "${koltsegrad_work}/${destination}")
  set(desktop "${work}/${koltsegrad_app_id}.desktop")
  set(metainfo "${work}/${koltsegrad_app_id}.metainfo.xml")
  configure_file("${koltsegrad_templates}/koltsegrad.desktop.in" "${desktop}" @ONLY)
  configure_file("${koltsegrad_templates}/koltsegrad.metainfo.xml.in" "${metainfo}" @ONLY)

  file(INSTALL "${desktop}" DESTINATION "${data_dir}/applications")
  file(INSTALL "${metainfo}" DESTINATION "${data_dir}/metainfo")
endfunction()

koltsegrad_install_generated()
