#include "announcements.h"

#include "peg_words.h"

namespace announcements {
namespace {

const char* const kOntoPeg[] = {"на левый стержень", "на средний стержень", "на правый стержень"};

QString Rings(int count) {
  // 1 кольцо, 2 to 4 кольца, 5 to 10 колец.
  const char* word = count == 1 ? "кольцо" : (count < 5 ? "кольца" : "колец");
  return QString("%1 %2").arg(count).arg(word);
}

}  // namespace

QString Step(const engine::StepReport& report) {
  QString text = QString("Магнит %1").arg(peg_words::kOverPeg[report.peg - 1]);
  if (report.carriedRing != 0) text += QString(", несёт кольцо %1").arg(report.carriedRing);
  return text;
}

QString Magnet(const engine::GameState& state, const engine::MagnetReport& report) {
  using engine::MagnetEvent;
  switch (report.event) {
    case MagnetEvent::SwitchedOn:
      return "Магнит включён";
    case MagnetEvent::Lifted:
      return QString("Магнит поднял кольцо %1").arg(report.ring);
    case MagnetEvent::SwitchedOff:
      return "Магнит выключен";
    case MagnetEvent::Placed: {
      QString text =
          QString("Кольцо %1 опущено %2").arg(report.ring).arg(kOntoPeg[state.MagnetPeg - 1]);
      if (report.solved) text += ". Задача решена !";
      return text;
    }
    case MagnetEvent::Refused: {
      const int top =
          engine::Cell(state, state.MagnetPeg, engine::TopLevel(state, state.MagnetPeg));
      return QString("Нельзя: кольцо %1 больше кольца %2. Магнит держит кольцо %1")
          .arg(state.HeldRing)
          .arg(top);
    }
    case MagnetEvent::Unchanged:
      break;
  }
  return {};
}

QString NewGame(const engine::GameState& state) {
  return QString("Новая игра: %1 на левом стержне").arg(Rings(state.RingCount));
}

}  // namespace announcements
