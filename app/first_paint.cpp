// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QWidget>

#include <cstdio>

#if defined(Q_OS_LINUX)
#include <unistd.h>

#include <ctime>
#endif

#if defined(Q_OS_LINUX)
// A fixed point for profilers: valgrind --tool=callgrind
// --dump-before=koltsegrad_first_paint counts the instructions up to a first paint.
extern "C" __attribute__((noinline)) void koltsegrad_first_paint(const char* window) {
  asm volatile("" : : "r"(window));  // a call that stays a call
}

namespace {

double MsSinceProcessStart(const timespec& boot) {
  // Field 22 of /proc/self/stat: the start in clock ticks after boot.
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 20) return -1;
  const double start = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
  return (static_cast<double>(boot.tv_sec) + boot.tv_nsec / 1e9 - start) * 1000;
}

void Print(const char* window) {
  koltsegrad_first_paint(window);
  timespec wall{}, boot{};
  clock_gettime(CLOCK_REALTIME, &wall);
  clock_gettime(CLOCK_BOOTTIME, &boot);
  std::printf("first-paint %s %.0f %lld%06ld\n", window, MsSinceProcessStart(boot),
              static_cast<long long>(wall.tv_sec), wall.tv_nsec / 1000);
  std::fflush(stdout);
}

class FirstPaintReporter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    // The first paint in a window may be a child's: opaque children spare their
    // window its own paint event.
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (seen_.contains(window)) return false;
    seen_.insert(window);
    // Queued, so that it runs once the whole window is painted and flushed.
    const char* name = window->metaObject()->className();
    const auto print = [name] { Print(name); };
    QMetaObject::invokeMethod(this, print, Qt::QueuedConnection);
    return false;
  }

 private:
  QSet<const QObject*> seen_;
};

}  // namespace

void ReportFirstPaints(QApplication& app) {
  if (qEnvironmentVariableIsEmpty("KOLTSEGRAD_BENCH_FIRST_PAINT")) return;
  app.installEventFilter(new FirstPaintReporter(&app));
}
#else
// The benchmark reads Linux's process clock; elsewhere there is nothing to report.
void ReportFirstPaints(QApplication&) {}
#endif
