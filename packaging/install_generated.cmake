# Runs while installing (included from cmake_install.cmake): writes the launcher,
# the desktop entry and the AppStream metainfo for the prefix being installed to,
# then installs them. DESTDIR, the install manifest and the prefix given to
# `cmake --install --prefix` or chosen by cpack are all honoured by file(INSTALL).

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
  # The launcher goes where the system keeps games (Debian's section games) when
  # installing into the system's own folders, and to bin/ under any other prefix,
  # such as ~/.local or /opt/koltsegrad.
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(bin_dir "${CMAKE_INSTALL_PREFIX}/games")
  else()
    koltsegrad_full_dir(bin_dir "${koltsegrad_bindir}")
  endif()
  koltsegrad_full_dir(libexec_dir "${koltsegrad_libexecdir}")
  koltsegrad_full_dir(data_dir "${koltsegrad_datadir}")

  # The names the templates use.
  set(KOLTSEGRAD_APP_ID "${koltsegrad_app_id}")
  set(KOLTSEGRAD_DATA_DIR "${data_dir}/koltsegrad")
  set(KOLTSEGRAD_PROGRAM "${libexec_dir}/koltsegrad/koltsegrad")
  set(KOLTSEGRAD_LAUNCHER "${bin_dir}/koltsegrad")
  set(KOLTSEGRAD_RELEASE_DATE "${koltsegrad_release_date}")
  set(PROJECT_VERSION "${koltsegrad_version}")
  set(KOLTSEGRAD_HOMEPAGE_ELEMENT "")
  if(NOT koltsegrad_homepage STREQUAL "")
    set(KOLTSEGRAD_HOMEPAGE_ELEMENT "  <url type=\"homepage\">${koltsegrad_homepage}</url>\n")
  endif()

  foreach(path IN ITEMS "${KOLTSEGRAD_DATA_DIR}" "${KOLTSEGRAD_PROGRAM}")
    # The launcher quotes them for sh, and the desktop entry forbids some characters.
    if(path MATCHES "['\"`$\\\\%\n ]")
      message(FATAL_ERROR "koltsegrad: install path '${path}' contains a character "
                          "the launcher or the desktop entry cannot carry")
    endif()
  endforeach()

  # A folder of its own for each destination, so that installs side by side
  # (cpack and a test, say) do not write over each other's files.
  string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(work "${koltsegrad_work}/${destination}")
  set(launcher "${work}/koltsegrad")
  set(desktop "${work}/${koltsegrad_app_id}.desktop")
  set(metainfo "${work}/${koltsegrad_app_id}.metainfo.xml")
  configure_file("${koltsegrad_templates}/koltsegrad.sh.in" "${launcher}" @ONLY)
  configure_file("${koltsegrad_templates}/koltsegrad.desktop.in" "${desktop}" @ONLY)
  configure_file("${koltsegrad_templates}/koltsegrad.metainfo.xml.in" "${metainfo}" @ONLY)

  file(INSTALL "${launcher}" DESTINATION "${bin_dir}"
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)
  file(INSTALL "${desktop}" DESTINATION "${data_dir}/applications")
  file(INSTALL "${metainfo}" DESTINATION "${data_dir}/metainfo")
endfunction()

koltsegrad_install_generated()
