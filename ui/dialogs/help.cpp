// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// help: the rules window (Thelper, reached as helper).
#include "ui/dialogs/help.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include "ui/widgets/classic.h"

const QStringList& Thelper::RulesLines() {
  static const QStringList lines = {
      "",
      "     КОЛЬЦЕГРАД ",
      "     Автор и разработчик - студия Telvorin ",
      "",
      "---",
      "",
      "     Правила игры.",
      "",
      "     На подставке закреплены три стержня. На левый стержень ",
      "нанизано ",
      "     несколько колец разного размера: внизу самое ",
      "большое ",
      "     кольцо, над ним кольцо поменьше, и так далее. Нужно, ",
      "     перекладывая кольца по одному со стержня на стержень, ",
      "переместить ",
      "     все кольца на правый стержень. При этом ни в какой момент ",
      "     времени большее кольцо на меньшее класть нельзя. ",
      "     Есть легенда: монахи одного буддийского монастыря ",
      "     перекладывают так 64 кольца, и когда они закончат, ",
      "     наступит ",
      "конец ",
      "     света. ",
      "",
      "---",
      "",
      "     Техника игры.",
      "",
      "     Программа не станет мучить Вас 64 кольцами. ",
      "А ",
      "     то вдруг Вы и правда разрушите мир ;-)",
      "     Количество колец - от 1 до 10. Установка уровня сложности, т.е. ",
      // The quotation marks stand as "#8220" and "#8221" in the rules as the game has
      // always shown them: kept as designed, not mended.
      "     числа колец - в меню #8220Опции#8221. По умолчанию стоит ",
      "вариант с 3 ",
      "     кольцами (классический).",
      "     Кольца перемещаются электромагнитом, кнопки управления ",
      "     которым находятся в верхней части окна. ",
      "     Возможно управление с клавиатуры (<- ,  -> ,  пробел) или",
      "     с помощью специального окошка с кнопками (пункт \"окошко\"",
      "     в главном меню).",
      "     Кольца пронумерованы от большего к меньшему - снизу вверх. ",
      "     Класть большее кольцо (с меньшим номером) на меньшее (с ",
      "     большим номером) нельзя.",
      "     Задача считается решенной, если все кольца находятся на ",
      "правом ",
      "     стержне.",
      "",
      "^^^",
  };
  return lines;
}

Thelper::Thelper()
    : widgets::Window(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint) {
  setWindowTitle("Правила игры \"Кольцеград\"");
  setFont(classic::WindowFont());
  SetClientSize(375, 264);
  SetCentred(true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(0, 0, 375, 264);
  Memo1->setReadOnly(true);
  // Read-only, yet with a keyboard caret: the arrows move it line by line, and a
  // screen reader reads the line it lands on.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  Memo1->setAccessibleName("Правила игры");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette tooltip = Memo1->palette();
  tooltip.setColor(QPalette::Base, classic::kInfoBack);
  Memo1->setPalette(tooltip);
  // Every line centred, as the text was laid out for.
  QTextOption centred(Qt::AlignHCenter);
  centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->document()->setDefaultTextOption(centred);
  Memo1->setPlainText(RulesLines().join('\n'));
}

void Thelper::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window the way its close box does.
  if (event->key() == Qt::Key_Escape) {
    TryClose();
    return;
  }
  widgets::Window::keyPressEvent(event);
}
