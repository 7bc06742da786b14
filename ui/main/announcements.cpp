#include "ui/main/announcements.h"

namespace announcements {
namespace {

// The fact that changed comes first and the whole text stays short: a screen
// reader stops speaking at the next key, and players press one about every second.
// No colons or dashes, which screen readers read out as words.
const char* const kPeg[] = {"Левый стержень", "Средний стержень", "Правый стержень"};
const char* const kOntoPeg[] = {"на левый", "на средний", "на правый"};

QString Rings(int count) {
  // 1 кольцо, 2 to 4 кольца, 5 to 10 колец.
  const char* word = count == 1 ? "кольцо" : (count < 5 ? "кольца" : "колец");
  return QString("%1 %2").arg(count).arg(word);
}

}  // namespace

QString Step(const engine::StepReport& report) {
  QString text = kPeg[report.peg - 1];
  if (report.carriedRing != 0) text += QString(", кольцо %1").arg(report.carriedRing);
  return text;
}

QString Magnet(const engine::GameState& state, const engine::MagnetReport& report) {
  using engine::MagnetEvent;
  switch (report.event) {
    case MagnetEvent::SwitchedOn:
      return "Магнит включён";
    case MagnetEvent::Lifted:
      return QString("Поднято %1").arg(report.ring);
    case MagnetEvent::SwitchedOff:
      return "Магнит выключен";
    case MagnetEvent::Placed: {
      QString text = QString("Опущено %1 %2").arg(report.ring).arg(kOntoPeg[state.MagnetPeg - 1]);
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
