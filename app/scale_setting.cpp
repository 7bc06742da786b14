#include "app/scale_setting.h"

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The setting as typed, in quotes, with anything unprintable escaped: one line always.
QString Quoted(const QByteArray& value) {
  QString quoted = QStringLiteral("\"");
  for (const char c : value) {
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
  if (!number || (std::isfinite(scale) && scale >= kMinScale && scale <= kMaxScale)) return {};
  return QStringLiteral(
             "koltsegrad: QT_SCALE_FACTOR=%1 gives no usable window (a scale from "
             "%2 to %3 does); the game does not start")
      .arg(Quoted(value))
      .arg(kMinScale)
      .arg(kMaxScale);
}

void RefuseUnusableScale() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  const QString refusal = ScaleRefusal(qgetenv("QT_SCALE_FACTOR"));
  if (refusal.isEmpty()) return;
  std::fprintf(stderr, "%s\n", qPrintable(refusal));
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}
