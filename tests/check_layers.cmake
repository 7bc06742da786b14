# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a folder includes a header of a folder above it. The program's folders,
# from the top: app -> ui (main, dialogs and the window references) -> ui/widgets and
# ui/art -> engine and media. A folder may include its own headers and those of the
# folders below it; engine and media know nothing of each other.
# Usage: cmake -DROOT=<source dir> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# Folder -> the folders its files may include from (itself included).
set(allowed_engine engine)
set(allowed_media media)
set(allowed_ui/art ui/art engine media)
set(allowed_ui/widgets ui/widgets ui/art engine media)
set(allowed_ui ui ui/main ui/dialogs ui/widgets ui/art engine media)
set(allowed_ui/main ${allowed_ui})
set(allowed_ui/dialogs ${allowed_ui})
set(allowed_app app ${allowed_ui})
set(layers engine media ui/art ui/widgets ui/main ui/dialogs ui app)

# The layer a path belongs to: its deepest listed folder.
function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS layers)
    if(path MATCHES "^${layer}/")
      string(LENGTH "${layer}" len)
      string(LENGTH "${found}" best)
      if(len GREATER best)
        set(found ${layer})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "/")
        list(APPEND violations "${source}: bare include \"${header}\" (name it from the top of the tree)")
        continue()
      endif()
      layer_of("${header}" target)
      if(target STREQUAL "")
        continue()  # generated headers and the like
      endif()
      if(NOT target IN_LIST allowed_${layer})
        list(APPEND violations "${source}: ${layer} includes ${header} from ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
message(STATUS "every include runs downwards")
