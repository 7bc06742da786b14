// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/announcements.h"

#include <QStringList>

namespace announcements {
namespace {

// Each peg, left to right, in the three forms the texts put it in.
struct PegWords {
  const char* alone;  // the news of a step
  const char* named;  // a part of the board
  const char* over;   // where the magnet hangs
};
const PegWords kPegs[] = {
    {"Левый", "Левый стержень", "над левым стержнем"},
    {"Средний", "Средний стержень", "над средним стержнем"},
    {"Правый", "Правый стержень", "над правым стержнем"},
};

const PegWords& Peg(int peg) {
  return kPegs[peg - 1];
}

QString Rings(int count) {
  // 1 кольцо, 2 to 4 кольца, 5 to 10 колец.
  const char* word = count == 1 ? "кольцо" : (count < 5 ? "кольца" : "колец");
  return QString("%1 %2").arg(count).arg(word);
}

}  // namespace

// The board is read whole, when a screen reader asks for it, so it says everything,
// unchanged facts too.
QString Board(const engine::GameState& state) {
  QStringList parts;
  for (int peg = 1; peg <= engine::kPegCount; ++peg) {
    QStringList rings;
    for (int level = 1; level <= engine::kLevelCount; ++level) {
      if (const int ring = engine::Cell(state, peg, level)) rings << QString::number(ring);
    }
    parts << QString("%1, %2.").arg(Peg(peg).named,
                                    rings.isEmpty() ? "пусто" : "кольца " + rings.join(", "));
  }
  QString magnet = QString("Электромагнит %1, ").arg(Peg(state.MagnetPeg).over);
  if (!state.MagnetOn) {
    magnet += "выключен.";
  } else if (state.HeldRing != 0) {
    magnet += QString("включён, держит кольцо %1.").arg(state.HeldRing);
  } else {
    magnet += "включён, пуст.";
  }
  parts << magnet;
  return parts.join(' ');
}

// The news after a move says only the fact that changed, in a word or two: a screen
// reader stops speaking at the next key, players press one about every second, and a
// synthesiser at its usual rate needs most of that second for two words and the pause
// after them. What did not change (the ring carried on a step, the peg under a drop,
// which the step before it named) stays in the board's description. No colons or
// dashes, which screen readers read out as words.
QString Step(const engine::StepReport& report) {
  return Peg(report.peg).alone;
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
