// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/scale_setting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/standard_streams.h"

namespace {

// The setting as typed, in quotes, with anything unprintable escaped: one line always.
QString Quoted(const QByteArray& value) {
  QString quoted = QStringLiteral("\"");
  for (const char c : value) {
    // Where char is signed, a byte from 0x80 up would be negative, and its hex digits wrong. A tab
    // comes out as \x09; the backslash is escaped too, so that a typed \x09 reads differently
    // (\x5cx09).
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      quoted += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    } else {
      quoted += QLatin1Char(c);
    }
  }
  return quoted + QLatin1Char('"');
}

}  // namespace

QString ScaleRefusal(const QByteArray& value) {
  bool number = false;
  // Read as Qt reads it: what it cannot read as a number it ignores, and so do we.
  const double scale = value.toDouble(&number);
  // Both bounds are allowed. "0.25" is refused and so is "inf", which reads as a number but is not
  // finite; "abc" is no number and passes.
  if (!number || (std::isfinite(scale) && scale >= kMinScale && scale <= kMaxScale)) return {};
  // Only text that has parsed as a number gets here, so it holds no %2 that the later arg calls
  // would fill in.
  return QStringLiteral(
             "koltsegrad: QT_SCALE_FACTOR=%1 gives no usable window (a scale from "
             "%2 to %3 does); the game does not start")
      .arg(Quoted(value))
      .arg(kMinScale)
      .arg(kMaxScale);
}

namespace {

[[noreturn]] void Refuse(const QString& refusal) {
  // std::exit does not unwind the stack: an application object living in main is not destroyed on
  // this way out.
  WriteLineAtOnce(refusal.toLocal8Bit().toStdString());
  std::exit(EXIT_FAILURE);
}

// The settings that scale the screens or their texts, as set, or the desktop's.
QString ScaleSettings() {
  QStringList set;
  for (const char* name :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
        "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"}) {
    if (qEnvironmentVariableIsSet(name)) {
      // Gives QT_FONT_DPI="960", for example; a variable set to nothing is listed as well, with
      // empty quotes.
      set << QStringLiteral("%1=%2").arg(QLatin1String(name), Quoted(qgetenv(name)));
    }
  }
  return set.isEmpty() ? QStringLiteral("the desktop's resolution")
                       : set.join(QStringLiteral(", "));
}

}  // namespace

void RefuseUnusableScale() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  const QString refusal = ScaleRefusal(qgetenv("QT_SCALE_FACTOR"));
  if (!refusal.isEmpty()) Refuse(refusal);
}

QString ScreenRefusal(double devicePixelRatio, double textDpi, const QString& settings) {
  // A NaN compares false with both bounds and would pass them, hence the separate test for finite
  // values.
  if (!std::isfinite(devicePixelRatio) || devicePixelRatio < kMinScale ||
      devicePixelRatio > kMaxScale) {
    return QStringLiteral(
               "koltsegrad: the screen's scale comes to %1 (%2), which gives no usable window "
               "(a scale from %3 to %4 does); the game does not start")
        .arg(devicePixelRatio)
        .arg(settings)
        .arg(kMinScale)
        .arg(kMaxScale);
  }
  // In numbers, 48 to 768 dots per inch, both included.
  if (!std::isfinite(textDpi) || textDpi < kNormalDpi * kMinScale ||
      textDpi > kNormalDpi * kMaxScale) {
    return QStringLiteral(
               "koltsegrad: the texts' resolution comes to %1 dots per inch (%2), which gives "
               "no usable window (%3 to %4 do); the game does not start")
        .arg(textDpi)
        .arg(settings)
        .arg(kNormalDpi * kMinScale)
        .arg(kNormalDpi * kMaxScale);
  }
  return {};
}

void RefuseUnusableScreens() {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const double ratio = screen->devicePixelRatio();
    // Qt gives the logical resolution per device-independent pixel, so the ratio turns it into
    // device dots: 96 at ratio 2 makes 192. A ratio of 4 passes by itself, but with 240 logical
    // dots it comes to 960 and is refused. The first unusable screen ends the program.
    const QString refusal =
        ScreenRefusal(ratio, screen->logicalDotsPerInch() * ratio, ScaleSettings());
    if (!refusal.isEmpty()) Refuse(refusal);
  }
}
