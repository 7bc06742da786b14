// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/termination.h"

#include <QObject>

#include "ui/window_refs.h"

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  // Only async-signal-safe work here: wake the event loop through the pipe.
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

void EndProgramOnTermination(QObject* owner) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
    char byte;
    [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
    EndProgram();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void SurviveClosedPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

#elif defined(Q_OS_WIN)
#include <windows.h>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>

#include "ui/main/sound.h"

namespace {

// Ctrl+C, Ctrl+Break or closing the console the game was started from. The handler
// runs on a thread of the system's own: it hands the request to the event loop.
// For a closed console the system ends the process once the handler returns, so it
// waits there for the program to end first (ending the process ends this thread).
QObject* consoleOwner = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (consoleOwner == nullptr) return FALSE;
  QMetaObject::invokeMethod(consoleOwner, &EndProgram, Qt::QueuedConnection);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  Sleep(INFINITE);
  return TRUE;
}

// The session ends (log off, shut down): the system asks first (WM_QUERYENDSESSION),
// which the game grants, and then tells (WM_ENDSESSION). Qt's own answer would close
// the windows one by one, and the main window turns a close into the exit window.
// Once the answer to WM_ENDSESSION is back, the system may end the process at any
// moment, so the game ends within it: the sound closed, exit code 0. (It keeps no
// data of its own that a later ending would save.)
class SessionEnd : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_QUERYENDSESSION) {
      *result = TRUE;
      return true;
    }
    if (msg->message == WM_ENDSESSION) {
      if (msg->wParam != FALSE) {
        sound::EndSound();
        ExitProcess(0);
      }
      *result = 0;
      return true;
    }
    return false;
  }
};

}  // namespace

void EndProgramOnTermination(QObject* owner) {
  consoleOwner = owner;
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
  static SessionEnd sessionEnd;
  QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
}

void SurviveClosedPipes() {}

#else

void EndProgramOnTermination(QObject*) {}
void SurviveClosedPipes() {}

#endif
