// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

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

// What every setting comes to together (the screen's scale, the texts' resolution) is
// bounded as QT_SCALE_FACTOR is: two allowed settings multiplied, a screen factor of
// 100 or a font resolution of 10000 are refused in one line naming the settings.
TEST(ScaleSetting, WhatTheSettingsComeToIsBounded) {
  struct Case {
    double ratio;
    double textDpi;
    bool usable;
  };
  const QString settings = QStringLiteral("QT_SCREEN_SCALE_FACTORS=\"100\"");
  for (const Case& c :
       {Case{1, 96, true}, Case{2, 192, true}, Case{8, 768, true}, Case{0.5, 48, true},
        Case{64, 64 * 96, false}, Case{100, 9600, false}, Case{50, 4800, false},
        Case{0.25, 24, false}, Case{1, 10000, false}, Case{1, 10, false}, Case{qInf(), 96, false},
        Case{qQNaN(), 96, false}, Case{1, qInf(), false}}) {
    const QString refusal = ScreenRefusal(c.ratio, c.textDpi, settings);
    EXPECT_EQ(refusal.isEmpty(), c.usable) << c.ratio << " " << c.textDpi;
    if (!c.usable) {
      EXPECT_TRUE(refusal.startsWith(QStringLiteral("koltsegrad: "))) << refusal.toStdString();
      EXPECT_TRUE(refusal.contains(settings)) << refusal.toStdString();
      EXPECT_FALSE(refusal.contains('\n'));
    }
  }
}

}  // namespace
