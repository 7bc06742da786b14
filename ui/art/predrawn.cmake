# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The SVG pictures drawn at build time into ${art_target}, for a Qt without Qt SVG:
# each at the screen ratios the desktops offer (Windows: 100 % to 400 % in steps),
# as :/art/drawn/<name>/<width>x<height>.png. art.cpp takes the nearest one at or
# above the size it needs. The icon is also drawn at the taskbar's larger sizes.
set(art_drawn_ratios 100 125 150 175 200 225 250 300 350 400)
set(drawn_dir ${CMAKE_CURRENT_BINARY_DIR}/drawn)
set(art_drawn_files)
foreach(name IN LISTS ART_SVG_PICTURES)
  set(source ${art_assets}/${name}.svg)
  file(READ ${source} svg LIMIT 2000)
  string(REGEX MATCH "<svg[^>]*" head "${svg}")
  string(REGEX MATCH " width=\"([0-9]+)\"" _ "${head}")
  set(width ${CMAKE_MATCH_1})
  string(REGEX MATCH " height=\"([0-9]+)\"" _ "${head}")
  set(height ${CMAKE_MATCH_1})
  if(NOT width OR NOT height)
    message(FATAL_ERROR "${name}.svg: no whole-pixel width and height")
  endif()
  set(ratios ${art_drawn_ratios})
  if(name STREQUAL "app_icon")
    list(APPEND ratios 600 800)
  endif()
  file(MAKE_DIRECTORY ${drawn_dir}/${name})
  foreach(ratio IN LISTS ratios)
    # Rounded as the program rounds a device size.
    math(EXPR w "(${width} * ${ratio} + 50) / 100")
    math(EXPR h "(${height} * ${ratio} + 50) / 100")
    set(png ${drawn_dir}/${name}/${w}x${h}.png)
    if(NOT png IN_LIST art_drawn_files)
      add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} --width ${w} --height ${h} --output ${png} ${source}
        DEPENDS ${source}
        VERBATIM)
      list(APPEND art_drawn_files ${png})
    endif()
  endforeach()
endforeach()
qt_add_resources(${art_target} ${art_target}_drawn PREFIX /art/drawn BASE ${drawn_dir} FILES ${art_drawn_files})
target_compile_definitions(${art_target} PRIVATE KOLTSEGRAD_PREDRAWN_PICTURES)
