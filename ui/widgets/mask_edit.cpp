// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/mask_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace widgets {

MaskEdit::MaskEdit(QWidget* parent, int positions) : QLineEdit(parent), positions_(positions) {
  setMaxLength(positions);
  setText(QString(positions, ' '));
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  // The classic sunken entry field rather than the style's rounded one.
  setStyleSheet(
      "QLineEdit { border: 2px inset #808080; background: white; padding: 0 1px;"
      " selection-background-color: #0A246A; selection-color: white; }");
  setDragEnabled(false);
}

void MaskEdit::SetValue(const QString& digits) {
  QString text = digits.left(positions_);
  text += QString(positions_ - text.size(), ' ');
  setText(text);
  modified_ = false;
}

void MaskEdit::Refuse() {
  if (onRefuse) onRefuse();
}

void MaskEdit::Blank(int from, int count) {
  QString t = text();
  for (int i = from; i < from + count && i < t.size(); ++i) t[i] = ' ';
  setText(t);
}

bool MaskEdit::TypeDigits(const QString& digits) {
  for (const QChar c : digits) {
    if (!c.isDigit() || c.unicode() > '9') return false;
  }
  int at = cursorPosition();
  QString t = text();
  if (hasSelectedText()) {
    at = selectionStart();
    for (int i = at; i < at + selectedText().size(); ++i) t[i] = ' ';
  }
  if (at + digits.size() > positions_) return false;
  for (int i = 0; i < digits.size(); ++i) t[at + i] = digits[i];
  setText(t);
  setCursorPosition(at + static_cast<int>(digits.size()));
  modified_ = true;
  return true;
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    if (modified_) {
      setText(focusText_);
      selectAll();
      modified_ = false;
      return;
    }
    event->ignore();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
      key == Qt::Key_Backtab) {
    event->ignore();
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) return;
  if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!TypeDigits(pasted)) Refuse();
    return;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    if (hasSelectedText()) {
      const int from = selectionStart();
      Blank(from, static_cast<int>(selectedText().size()));
      setCursorPosition(from);
    } else if (key == Qt::Key_Backspace && cursorPosition() > 0) {
      const int at = cursorPosition() - 1;
      Blank(at, 1);
      setCursorPosition(at);
    } else if (key == Qt::Key_Delete && cursorPosition() < positions_) {
      const int at = cursorPosition();
      Blank(at, 1);
      setCursorPosition(at);
    }
    modified_ = true;
    return;
  }
  const QString typed = event->text();
  if (typed.isEmpty()) {
    // Modifiers and keys that type nothing pass without a sound.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta || key == Qt::Key_AltGr) {
      return;
    }
    event->ignore();
    return;
  }
  if (!TypeDigits(typed)) Refuse();
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
  focusText_ = text();
  modified_ = false;
  QLineEdit::focusInEvent(event);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Composed text counts as typing; the preedit string is not shown.
  if (!event->commitString().isEmpty() && !TypeDigits(event->commitString())) Refuse();
  event->accept();
}

}  // namespace widgets
