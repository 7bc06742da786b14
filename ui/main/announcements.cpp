// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/announcements.h"

namespace announcements {
namespace {

// Only the fact that changed, in a word or two: a screen reader stops speaking at
// the next key, players press one about every second, and a synthesiser at its
// usual rate needs most of that second for two words and the pause after them.
// What did not change (the ring carried on a step, the peg under a drop, which the
// step before it named) stays in the board's description. No colons or dashes,
// which screen readers read out as words.
const char* const kPeg[] = {"Левый", "Средний", "Правый"};

QString Rings(int count) {
  // 1 кольцо, 2 to 4 кольца, 5 to 10 колец.
  const char* word = count == 1 ? "кольцо" : (count < 5 ? "кольца" : "колец");
  return QString("%1 %2").arg(count).arg(word);
}

}  // namespace

QString Step(const engine::StepReport& report) {
  return kPeg[report.peg - 1];
}

QString Magnet(const engine::MagnetReport& report) {
  using engine::MagnetEvent;
  switch (report.event) {
    case MagnetEvent::SwitchedOn:
      return "Включён";
    case MagnetEvent::Lifted:
      return QString("Поднято %1").arg(report.ring);
    case MagnetEvent::SwitchedOff:
      return "Выключен";
    case MagnetEvent::Placed: {
      QString text = QString("Опущено %1").arg(report.ring);
      if (report.solved) text += ". Задача решена";
      return text;
    }
    case MagnetEvent::Refused:  // the box that refuses says it, and the board then has the focus
    case MagnetEvent::Unchanged:
      break;
  }
  return {};
}

QString NewGame(const engine::GameState& state) {
  return QString("Новая игра, %1").arg(Rings(state.RingCount));
}

}  // namespace announcements
