# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures compiled into the program, by source file name (without .svg).

# Drawn by Qt from the SVG when first needed, at the exact size the screen wants.
set(ART_SVG_PICTURES
  peg
  base_strip
  rail
  rail_bracket
  magnet
  app_icon
  emblem_pagoda
  ring_01_green
  ring_02_silver
  ring_03_plum
  ring_04_magenta
  ring_05_blue
  ring_06_cyan
  ring_07_light_green
  ring_08_yellow
  ring_09_orange
  ring_10_red
  glyph_hand_left
  glyph_hand_right
  glyph_lamp_green
  glyph_lamp_red
  glyph_tick
  glyph_crossed_circle
  glyph_diagonal_cross
  glyph_arrow_up
  glyph_arrow_down
  glyph_go_on
)

# Illustrations that use more of SVG than Qt draws (filters, clipping, patterns):
# the build rasterises them at 1x and 2x. Each entry: name:width:height at 1x.
set(ART_RASTER_PICTURES
  background:640:480
  splash:570:402
  victory:224:168
  portrait:150:199
)

# Of those, the ones kept undecoded in the program (larger, but shown without
# decoding): the splash, which the player waits on at start-up, and the board's
# background, which would otherwise be decoded into a copy as large.
set(ART_RAW_PICTURES
  background
  splash
)
