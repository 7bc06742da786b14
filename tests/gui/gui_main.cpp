// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// One application object for every window test.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/widgets/accessibility.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/window.h"

namespace {

// The offscreen platform cannot raise windows or pass size hints; that is no fault.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietHandler);
  // Headless and silent also when the binary is run by hand or listed by CTest.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  classic::ApplyLook(app);
  platform::LoadFonts();
  widgets::InstallInputGate();
  widgets::InstallAccessibility();
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
