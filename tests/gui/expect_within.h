// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A GoogleTest expectation that waits for a condition while Qt's event loop runs.

#include <gtest/gtest.h>

#include <QTest>

// Lets the event loop run until `condition` holds, for at most `ms`, and records a
// test failure when it never does. Qt Test's own QTRY_ macros report to a Qt Test run,
// which these GoogleTest cases are not: their failures would pass unseen.
#define EXPECT_WITHIN(condition, ms) \
  EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, ms)) << #condition
