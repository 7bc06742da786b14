// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules window shows the rules as written: read back from the window itself,
// line by line, against the lines a reader relies on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/help.h"
#include "ui/window_refs.h"

TEST_F(GameFixture, TheRulesWindowShowsTheLinesThatMatter) {
  Menu(Form1->N7);
  ASSERT_TRUE(helper->isVisible());
  EXPECT_EQ(helper->windowTitle(), "Правила игры \"Кольцеград\"");
  const QStringList lines = helper->Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 47);
  const std::vector<std::pair<int, QString>> expected = {
      {1, "     КОЛЬЦЕГРАД "},
      {6, "     Правила игры."},
      {9, "нанизано "},
      {11, "большое "},
      {14, "переместить "},
      {16, "     времени большее кольцо на меньшее класть нельзя. "},
      {20, "конец "},
      {25, "     Техника игры."},
      {28, "А "},
      {31, "     числа колец - в меню #8220Опции#8221. По умолчанию стоит "},
      {32, "вариант с 3 "},
      {36, "     Возможно управление с клавиатуры (<- ,  -> ,  пробел) или"},
      {37, "     с помощью специального окошка с кнопками (пункт \"окошко\""},
      {43, "правом "},
      {46, "^^^"},
  };
  for (const auto& [index, text] : expected) EXPECT_EQ(lines[index], text) << "line " << index + 1;
  EXPECT_TRUE(lines[29].endsWith(";-)"));
  for (int i : {0, 3, 5, 7, 22, 24, 26, 45}) EXPECT_TRUE(lines[i].isEmpty()) << "line " << i + 1;
  for (int i : {4, 23}) EXPECT_EQ(lines[i], "---") << "line " << i + 1;
}

// Read-only, the rules still have a keyboard caret: Down moves it to the next line
// and a screen reader hears where it is; Escape closes the window like its close box.
TEST_F(GameFixture, TheRulesAreReadLineByLineAndEscapeClosesThem) {
  Menu(Form1->N7);
  ActivateAndWait(helper);
  QPlainTextEdit* memo = helper->Memo1;
  ASSERT_EQ(QApplication::focusWidget(), memo);
  EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(memo);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  memo->moveCursor(QTextCursor::Start);
  const QStringList lines = Thelper::RulesLines();
  for (int line = 1; line <= 3; ++line) {
    const int before = text->cursorPosition();
    Key(Qt::Key_Down);
    EXPECT_GT(text->cursorPosition(), before) << "line " << line + 1;
    int start = 0;
    int end = 0;
    const QString read =
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(read.trimmed(), lines[line].trimmed()) << "line " << line + 1;
  }
  EXPECT_FALSE(memo->isReadOnly() && memo->textInteractionFlags() & Qt::TextEditable);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(helper->isVisible());
}
