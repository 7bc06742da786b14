# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the engine target names a library of its own beyond the standard one.
if(NOT "${LIBS}${INTERFACE}" STREQUAL "")
  message(FATAL_ERROR "engine links '${LIBS}' '${INTERFACE}'; it must link nothing")
endif()
message(STATUS "engine links nothing")
