// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Standard input, output and error open from the first instant: a program started
// with one of them closed (`2>&-`) would otherwise hand that number to the next file
// it opens, such as the connection to the X server, and later write its messages
// into it.

// First thing in main, before anything opens a file: each of descriptors 0 to 2
// that is closed is opened on the null device.
void OpenStandardStreams();

#include <string>

// Writes `line` and a newline on stderr only when it can be written at once: a pipe
// nobody reads fills up, and a blocking write would then hold the program for good.
void WriteLineAtOnce(const std::string& line);
