// QT_SCALE_FACTOR: the values Qt would apply but that give no usable window are
// refused with one line naming the setting as typed; usable ones, and what Qt does
// not read as a number (and ignores), are let through.
#include <gtest/gtest.h>

#include "app/scale_setting.h"

namespace {

TEST(ScaleSetting, UsableScalesPass) {
  for (const char* value : {"1", "2", "1.5", "0.5", "8", " 2", "", "abc", "2x"}) {
    EXPECT_TRUE(ScaleRefusal(value).isEmpty()) << value;
  }
}

TEST(ScaleSetting, ScalesWithoutAUsableWindowAreRefusedInOneLine) {
  for (const char* value :
       {"0", "-1", "0.49", "8.01", "50", "100", "1e308", "nan", "inf", "-inf", "1e-308"}) {
    const QString refusal = ScaleRefusal(value);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("koltsegrad: QT_SCALE_FACTOR=\"%1\"").arg(value)))
        << value << ": " << refusal.toStdString();
  }
  const QString odd = ScaleRefusal(QByteArray("100\n"));
  EXPECT_FALSE(odd.contains('\n')) << odd.toStdString();
}

}  // namespace
