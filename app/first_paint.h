// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A start-up timing aid for tools/bench.sh. With KOLTSEGRAD_BENCH_FIRST_PAINT set in
// the environment, every top-level window prints one line on stdout once its first
// paint (its own or a child's) has reached the screen:
//   first-paint <class> <ms since the process started> <µs since the epoch>
// The milliseconds come from /proc in 10 ms steps; the wall-clock stamp is exact, and
// bench.sh subtracts the moment it started the program. Without the variable this
// does nothing.

class QApplication;

void ReportFirstPaints(QApplication& app);
