// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds: names and roles of every control, the board in
// words, and the events sent when something changes.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/main/announcements.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/window.h"
#include "ui/window_refs.h"

namespace {

struct Seen {
  QAccessible::Event type;
  QObject* object;
  QString name;
  QString className;  // read at once: the object may be gone when the test looks
  QString text;
};
std::vector<Seen>* seen = nullptr;

void Record(QAccessibleEvent* event) {
  if (!seen) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  QObject* object = event->object();
  seen->push_back(
      {event->type(), object, iface ? iface->text(QAccessible::Name) : "",
       object ? object->metaObject()->className() : "",
       iface ? iface->text(QAccessible::Description) + iface->text(QAccessible::Value) : ""});
}

// Every control a player can read or use, in a window's accessible tree, has a
// name and a role of its own.
void CheckTree(QAccessibleInterface* iface, const QString& path) {
  ASSERT_NE(iface, nullptr) << path.toStdString();
  const QAccessible::Role role = iface->role();
  const bool control = role == QAccessible::Button || role == QAccessible::RadioButton ||
                       role == QAccessible::StaticText || role == QAccessible::SpinBox ||
                       role == QAccessible::Graphic || role == QAccessible::EditableText ||
                       role == QAccessible::StatusBar;
  const QString name = iface->text(QAccessible::Name);
  if (control) {
    EXPECT_FALSE(name.trimmed().isEmpty()) << "unnamed control at " << path.toStdString();
  }
  if (auto* widget = qobject_cast<QWidget*>(iface->object())) {
    if (widget->isWindow() || role == QAccessible::Grouping) {
      EXPECT_NE(role, QAccessible::Client) << "no role at " << path.toStdString();
    }
  }
  for (int i = 0; i < iface->childCount(); ++i) {
    CheckTree(iface->child(i), path + "/" + QString::number(i) + ":" + name);
  }
}

}  // namespace

class AccessibilityTest : public GameFixture {
 protected:
  void SetUp() override {
    // As if a screen reader were listening.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    previous_ = QAccessible::installUpdateHandler(Record);
    seen = &events_;
    GameFixture::SetUp();
    events_.clear();
  }
  void TearDown() override {
    GameFixture::TearDown();
    seen = nullptr;
    QAccessible::installUpdateHandler(previous_);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
  }

  bool Saw(QAccessible::Event type, QObject* object) const { return Count(type, object) > 0; }
  int Count(QAccessible::Event type, QObject* object = nullptr) const {
    int count = 0;
    for (const Seen& s : events_) {
      if (s.type == type && (!object || s.object == object)) ++count;
    }
    return count;
  }
  // What the announcer sends once it has settled; empty if nothing went out.
  static QString Heard(widgets::Announcer* announcer) {
    (void)QTest::qWaitFor([announcer] { return !announcer->Pending(); }, 2000);
    return announcer->Text();
  }

  std::vector<Seen> events_;
  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AccessibilityTest, EveryWindowsControlsHaveNamesAndRoles) {
  Form1->mmwnClick();
  Menu(Form1->N9);  // the about box, shown so its tree is complete
  const std::vector<QWidget*> windows = {Form1, fmMag, exiter, levsel, victory, exiter1, aboutbox};
  for (QWidget* window : windows) {
    CheckTree(QAccessible::queryAccessibleInterface(window), window->windowTitle());
  }
}

TEST_F(AccessibilityTest, PadButtonsCarryTheirToolStripTwinsNames) {
  const widgets::SpeedButton* pad[] = {fmMag->SpeedButton1, fmMag->SpeedButton2,
                                       fmMag->SpeedButton3, fmMag->SpeedButton4};
  const widgets::SpeedButton* main[] = {Form1->SpeedButton1, Form1->SpeedButton2,
                                        Form1->SpeedButton3, Form1->SpeedButton4};
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface* p =
        QAccessible::queryAccessibleInterface(const_cast<widgets::SpeedButton*>(pad[i]));
    QAccessibleInterface* m =
        QAccessible::queryAccessibleInterface(const_cast<widgets::SpeedButton*>(main[i]));
    // Step buttons are push buttons; the magnet pair are radio buttons.
    EXPECT_EQ(p->role(), i < 2 ? QAccessible::Button : QAccessible::RadioButton);
    EXPECT_EQ(m->role(), p->role());
    EXPECT_EQ(p->text(QAccessible::Name), main[i]->Caption());
    EXPECT_EQ(m->text(QAccessible::Name), main[i]->Caption());
  }
}

TEST_F(AccessibilityTest, MagnetButtonsReportTheirPairStateAndCanBePressed) {
  QAccessibleInterface* on = QAccessible::queryAccessibleInterface(Form1->SpeedButton3);
  QAccessibleInterface* off = QAccessible::queryAccessibleInterface(Form1->SpeedButton4);
  EXPECT_TRUE(off->state().checkable);
  EXPECT_TRUE(off->state().checked);
  EXPECT_FALSE(on->state().checked);
  events_.clear();
  on->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(Game.MagnetOn) << "the click runs after the action has returned";
  QApplication::processEvents();
  EXPECT_TRUE(Game.MagnetOn);
  EXPECT_TRUE(on->state().checked);
  EXPECT_FALSE(off->state().checked);
  // Both buttons of the pair tell that they changed.
  EXPECT_TRUE(Saw(QAccessible::StateChanged, Form1->SpeedButton3));
  EXPECT_TRUE(Saw(QAccessible::StateChanged, Form1->SpeedButton4));
  QAccessibleInterface* left = QAccessible::queryAccessibleInterface(Form1->SpeedButton1);
  EXPECT_TRUE(left->state().disabled);
}

TEST_F(AccessibilityTest, StatusPanelsExposeTheirTextsAndAnnounceChanges) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->StatusBar1);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  EXPECT_EQ(bar->text(QAccessible::Name), "Состояние игры");
  ASSERT_GE(bar->childCount(), 4);
  EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Электромагнит - выкл");
  Key(Qt::Key_Space);
  EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Электромагнит - вкл");
  EXPECT_TRUE(Saw(QAccessible::NameChanged, Form1->StatusBar1->Panel(1)));
}

TEST_F(AccessibilityTest, TheBoardIsDescribedAndFollowsEveryMove) {
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Form1->Scene());
  EXPECT_EQ(board->text(QAccessible::Name), "Игровое поле");
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень, кольца 1, 2, 3. Средний стержень, пусто. Правый стержень, пусто. "
            "Электромагнит над левым стержнем, выключен.");
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень, кольца 1, 2. Средний стержень, пусто. Правый стержень, пусто. "
            "Электромагнит над средним стержнем, включён, держит кольцо 3.");
  EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene()));
  events_.clear();
  Key(Qt::Key_Space);
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень, кольца 1, 2. Средний стержень, кольца 3. Правый стержень, пусто. "
            "Электромагнит над средним стержнем, выключен.");
  EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene()));
}

// Every peg by its name, each ring from the bottom up, and a switched-on magnet
// that holds nothing, which no opening position shows.
TEST(BoardDescription, NamesEveryPegAndAnEmptyMagnet) {
  engine::GameState state{};
  state.RingCount = 4;
  state.MagnetPeg = 3;
  state.MagnetOn = true;
  engine::Cell(state, 1, 1) = 4;
  engine::Cell(state, 1, 2) = 3;
  engine::Cell(state, 3, 1) = 2;
  engine::Cell(state, 3, 2) = 1;
  EXPECT_EQ(announcements::Board(state),
            "Левый стержень, кольца 4, 3. Средний стержень, пусто. Правый стержень, кольца 2, "
            "1. Электромагнит над правым стержнем, включён, пуст.");
}

TEST_F(AccessibilityTest, TheRefusedDropIsAnnounced) {
  HoldRingTwoOverRingThree();
  bool alerted = false;
  AnswerMessageBox([&] {
    Key(Qt::Key_Space);
    for (const Seen& s : events_) {
      if (s.type == QAccessible::Alert && s.className == "QMessageBox") alerted = true;
    }
  });
  EXPECT_TRUE(alerted);
}

TEST_F(AccessibilityTest, EachMoveIsAnnouncedInAFewWords) {
  widgets::Announcer* announcer = Form1->Scene()->Announcer();
  struct Case {
    Qt::Key key;
    const char* said;
  };
  const Case cases[] = {
      {Qt::Key_Space, "Поднято 3"},         {Qt::Key_Right, "Средний"},
      {Qt::Key_Space, "Опущено 3"},         {Qt::Key_Left, "Левый"},
      {Qt::Key_Space, "Поднято 2"},         {Qt::Key_Right, "Средний"},
      {Qt::Key_F2, "Новая игра, 3 кольца"}, {Qt::Key_Right, "Средний"},
      {Qt::Key_Space, "Включён"},           {Qt::Key_Space, "Выключен"},
  };
  Heard(announcer);  // the new game of the fixture
  QObject* lastVoice = nullptr;
  for (const Case& c : cases) {
    events_.clear();
    Key(c.key);
    EXPECT_EQ(Heard(announcer), QString(c.said));
    // Two texts in a row come from two objects: a screen reader would take the
    // second event of one object for a repeat of the first.
    EXPECT_NE(announcer->LastVoice(), lastVoice) << c.said;
    lastVoice = announcer->LastVoice();
    EXPECT_TRUE(Saw(QAccessible::ObjectShow, lastVoice)) << c.said;
    // The board, which has the focus, tells that its description changed.
    EXPECT_EQ(QApplication::focusWidget(), Form1->Scene());
    EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene())) << c.said;
  }
  QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(lastVoice);
  EXPECT_EQ(notification->role(), QAccessible::Notification);
  EXPECT_EQ(notification->text(QAccessible::Name), "Выключен");
  // A notification of the status bar: screen readers speak it without its role.
  EXPECT_EQ(notification->parent()->role(), QAccessible::StatusBar);
}

// Switched on over an empty peg, the magnet lifts a ring as soon as a step brings it
// over one: the step and the lift are heard as one text, neither replacing the other.
TEST_F(AccessibilityTest, AStepAndTheLiftItBringsAreBothHeard) {
  widgets::Announcer* announcer = Form1->Scene()->Announcer();
  QStringList sent;
  QObject::connect(announcer, &widgets::Announcer::sent, announcer,
                   [&sent](const QString& text) { sent << text; });
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  Heard(announcer);
  sent.clear();
  Key(Qt::Key_Left);
  EXPECT_TRUE(QTest::qWaitFor([] { return Game.HeldRing != 0; }, 2000));
  Heard(announcer);
  EXPECT_EQ(sent, QStringList{"Левый. Поднято 3"});
}

// Every text a move can bring, each short enough to be heard whole before the next
// key at a brisk pace, the changed fact first, with nothing a screen reader would
// read out as a word of its own.
TEST_F(AccessibilityTest, EveryAnnouncementIsShort) {
  using engine::MagnetEvent;
  const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
  struct Kind {
    const char* what;
    int maximum;  // characters
    QStringList texts;
  };
  // About one word a second at a synthesiser's usual rate, with its pause after.
  std::vector<Kind> kinds = {{"step", 7, {}},  {"lift", 10, {}},         {"switch", 8, {}},
                             {"drop", 10, {}}, {"solving drop", 25, {}}, {"new game", 20, {}}};
  engine::GameState state{};
  engine::InitGameState(state);
  for (int peg = 1; peg <= 3; ++peg) {
    for (int ring = 0; ring <= 10; ++ring) {
      kinds[0].texts << announcements::Step({true, u8(peg), u8(ring)});
    }
  }
  for (int ring = 1; ring <= 10; ++ring) {
    kinds[1].texts << announcements::Magnet({MagnetEvent::Lifted, u8(ring), 0, false});
    kinds[3].texts << announcements::Magnet({MagnetEvent::Placed, u8(ring), 0, false});
    kinds[4].texts << announcements::Magnet({MagnetEvent::Placed, u8(ring), 0, true});
  }
  kinds[2].texts << announcements::Magnet({MagnetEvent::SwitchedOn, 0, 0, false})
                 << announcements::Magnet({MagnetEvent::SwitchedOff, 0, 0, false});
  for (int count = 1; count <= 10; ++count) {
    state.RingCount = count;
    kinds[5].texts << announcements::NewGame(state);
  }
  // The refusal box says why a drop is refused.
  HoldRingTwoOverRingThree();
  EXPECT_EQ(announcements::Magnet({MagnetEvent::Refused, 0, 0, false}), "");
  for (const Kind& kind : kinds) {
    ASSERT_FALSE(kind.texts.isEmpty()) << kind.what;
    for (const QString& text : kind.texts) {
      EXPECT_FALSE(text.isEmpty()) << kind.what;
      EXPECT_LE(text.size(), kind.maximum) << kind.what << ": " << text.toStdString();
      EXPECT_FALSE(text.contains(':')) << text.toStdString();
      EXPECT_FALSE(text.contains('-')) << text.toStdString();
    }
  }
}

// A window that opens over play says what happened itself: the news of the move that
// opened it is dropped, and what play says while the window is open (a new game
// started from it) is heard once it has closed.
TEST_F(AccessibilityTest, WindowsOverPlaySpeakForThemselvesAndTheNewGameIsHeardAfter) {
  widgets::Announcer* announcer = Form1->Scene()->Announcer();
  QStringList sent;
  QObject::connect(announcer, &widgets::Announcer::sent, announcer,
                   [&sent](const QString& text) { sent << text; });
  HoldRingTwoOverRingThree();
  Heard(announcer);
  sent.clear();
  AnswerMessageBox([] { Key(Qt::Key_Space); });
  Heard(announcer);
  EXPECT_TRUE(sent.isEmpty()) << sent.join('|').toStdString();

  NewBoard(1);
  ActivateAndWait(Form1);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right}) {
    Key(key);
    Heard(announcer);
  }
  sent.clear();
  Key(Qt::Key_Space);  // the solving drop: the victory window opens
  ASSERT_TRUE(victory->isVisible());
  Heard(announcer);
  EXPECT_TRUE(sent.isEmpty()) << sent.join('|').toStdString();
  // The question, which has the focus, labels the answer: screen readers then leave it
  // out of the texts they read with the window and read it once, with the focus.
  QAccessibleInterface* question = QAccessible::queryAccessibleInterface(victory->label2);
  const auto labelled = question->relations(QAccessible::Labelled);  // the buddy
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled.first().first->object(), victory->BitBtn1);
  victory->BitBtn1->click();  // "Да": one ring more
  EXPECT_EQ(Heard(announcer), "Новая игра, 2 кольца");
  EXPECT_EQ(QApplication::focusWidget(), Form1->Scene());
}

// The victory window's "Нет" starts a new game and opens the level window over it: the
// news of that game is heard once the level window has closed, unless a newer game
// chosen there replaces it.
TEST_F(AccessibilityTest, TheNewGameBeforeTheLevelWindowIsHeardOnceItCloses) {
  widgets::Announcer* announcer = Form1->Scene()->Announcer();
  QStringList sent;
  QObject::connect(announcer, &widgets::Announcer::sent, announcer,
                   [&sent](const QString& text) { sent << text; });
  struct Case {
    const char* name;
    std::function<void()> answer;
    const char* heard;
  };
  const Case cases[] = {
      {"Отмена", [] { levsel->BitBtn2->click(); }, "Новая игра, 1 кольцо"},
      {"OK with 5",
       [] {
         levsel->MaskEdit1->SetValue("5");
         levsel->BitBtn1->click();
       },
       "Новая игра, 5 колец"},
  };
  for (const Case& c : cases) {
    SolveOneRing();
    ASSERT_TRUE(victory->isVisible()) << c.name;
    Heard(announcer);
    sent.clear();
    victory->BitBtn2->click();  // "Нет": a new board, and the level window
    ASSERT_TRUE(levsel->isVisible()) << c.name;
    QTest::qWait(2 * widgets::Announcer::kSettleMs);
    EXPECT_TRUE(sent.isEmpty()) << c.name << ": " << sent.join('|').toStdString();
    c.answer();
    EXPECT_EQ(Heard(announcer), c.heard) << c.name;
    EXPECT_EQ(sent.join('|'), c.heard) << c.name;
  }
}

TEST_F(AccessibilityTest, TabReachesTheBoardAndTheToolButtonsWhileTheKeysStillPlay) {
  EXPECT_EQ(QApplication::focusWidget(), Form1->Scene());
  Key(Qt::Key_Tab);
  // "Шаг влево" is disabled over the left peg, so Tab passes it by.
  EXPECT_EQ(QApplication::focusWidget(), Form1->SpeedButton2);
  Key(Qt::Key_Space);  // Space still switches the magnet, whichever control has the focus
  EXPECT_TRUE(Game.MagnetOn);
  Key(Qt::Key_Right);  // and the arrows still move it
  EXPECT_EQ(Game.MagnetPeg, 2);
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form1->SpeedButton3);
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form1->SpeedButton4);
  Key(Qt::Key_Return);  // Enter presses the focused button: the ring goes down
  EXPECT_FALSE(Game.MagnetOn);
  EXPECT_EQ(engine::Cell(Game, 2, 1), 3);
}

TEST_F(AccessibilityTest, ABlockedWindowsControlsAreNotSensitiveAndTheirActionsDoNothing) {
  events_.clear();
  Form1->SetAcceptsInput(false);
  // Only the controls that can take the focus say that they changed: a screen reader
  // flooded with events drops the ones that follow.
  const int told = Count(QAccessible::StateChanged);
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 6);
  EXPECT_TRUE(Saw(QAccessible::StateChanged, Form1->Scene()));
  events_.clear();
  fmMag->SetAcceptsInput(false);
  EXPECT_LE(Count(QAccessible::StateChanged), 6);
  struct Control {
    QObject* object;
    const char* name;
  };
  const Control controls[] = {{Form1->SpeedButton2, "main step right"},
                              {fmMag->SpeedButton2, "pad step right"},
                              {Form1->SpeedButton3, "main magnet on"},
                              {fmMag->SpeedButton3, "pad magnet on"}};
  for (const Control& c : controls) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.object);
    EXPECT_TRUE(iface->state().disabled) << c.name;
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(Game.MagnetPeg, 1) << c.name;
    EXPECT_FALSE(Game.MagnetOn) << c.name;
  }
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(Form1->Scene())->state().disabled);
  // Menu commands reached without the menu (as a screen reader's action does).
  Form1->mmwn->trigger();
  EXPECT_FALSE(fmMag->isVisible());
  // The menu items say so too, and offer nothing to press.
  for (QAction* item : {Form1->N1, Form1->N2, Form1->N4, Form1->N56, Form1->N12, Form1->N7,
                        Form1->N9, Form1->mmwn}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(iface, nullptr) << item->text().toStdString();
    EXPECT_EQ(iface->role(), QAccessible::MenuItem) << item->text().toStdString();
    EXPECT_TRUE(iface->state().disabled) << item->text().toStdString();
    EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty()) << item->text().toStdString();
  }
  Form1->N2->trigger();
  Form1->SetAcceptsInput(true);
  fmMag->SetAcceptsInput(true);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Form1->SpeedButton2)->state().disabled);
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Form1->N2);
  EXPECT_FALSE(item->state().disabled);
  EXPECT_EQ(item->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
}

TEST_F(AccessibilityTest, DialogsDefaultButtonsAndTheLevelFieldHaveTheirRoles) {
  Menu(Form1->N56);
  QAccessibleInterface* level = QAccessible::queryAccessibleInterface(levsel);
  EXPECT_EQ(level->role(), QAccessible::Dialog);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(levsel->BitBtn1)->state().defaultButton);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(levsel->BitBtn2)->state().defaultButton);
  // The field that has the focus is what its keys make it, an entry field (Up and Down
  // do nothing there); the arrows beside it are two buttons a screen reader can press.
  ActivateAndWait(levsel);
  EXPECT_EQ(QApplication::focusWidget(), levsel->MaskEdit1);
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(levsel->MaskEdit1);
  EXPECT_EQ(field->role(), QAccessible::EditableText);
  EXPECT_EQ(field->text(QAccessible::Value).trimmed(), "3");
  struct Arrow {
    widgets::SpinArrow* arrow;
    const char* name;
    const char* after;
  };
  for (const Arrow& a : {Arrow{levsel->SpinButton1->UpArrow(), "Больше колечек", "4 "},
                         Arrow{levsel->SpinButton1->DownArrow(), "Меньше колечек", "3 "}}) {
    QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(a.arrow);
    EXPECT_EQ(arrow->role(), QAccessible::Button) << a.name;
    EXPECT_EQ(arrow->text(QAccessible::Name), a.name);
    EXPECT_FALSE(arrow->state().focusable) << a.name << ": the field keeps the focus";
    ASSERT_EQ(arrow->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(levsel->MaskEdit1->text(), a.after) << a.name;
    EXPECT_EQ(QApplication::focusWidget(), levsel->MaskEdit1) << a.name;
  }
  // Found by a screen reader walking the window: the pair holds the two buttons.
  QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(levsel->SpinButton1);
  EXPECT_GE(level->indexOfChild(pair), 0);
  ASSERT_EQ(pair->childCount(), 2);
  EXPECT_EQ(pair->child(0)->object(), levsel->SpinButton1->UpArrow());
  EXPECT_EQ(pair->child(1)->object(), levsel->SpinButton1->DownArrow());
  // A refused entry: the old number comes back, and the focused field's description
  // says why, so that a screen reader speaks it without reading the window again; the
  // same refusal twice is told twice.
  struct Refused {
    const char* typed;
    const char* said;
  };
  for (const Refused& r :
       {Refused{"12", "От 1 до 10, оставлено 3"}, Refused{"0", "От 1 до 10, оставлено 3"}}) {
    events_.clear();
    levsel->MaskEdit1->SetValue(r.typed);
    levsel->BitBtn1->click();
    EXPECT_EQ(field->text(QAccessible::Description), r.said) << r.typed;
    EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, levsel->MaskEdit1)) << r.typed;
    EXPECT_EQ(Count(QAccessible::ObjectShow), 0) << r.typed << ": nothing new shows";
  }
  levsel->MaskEdit1->setFocus();
  Key(Qt::Key_A);
  EXPECT_EQ(field->text(QAccessible::Description), "Только цифры");
  // The prompt is part of the dialog; its frame line is not.
  bool prompt = false;
  for (int i = 0; i < level->childCount(); ++i) {
    QAccessibleInterface* child = level->child(i);
    EXPECT_NE(child->role(), QAccessible::Border);
    if (child->text(QAccessible::Name) == "Введите число колечек от 1 до 10") prompt = true;
  }
  EXPECT_TRUE(prompt);
  levsel->BitBtn2->click();

  EXPECT_TRUE(levsel->isHidden());
  Menu(Form1->N56);
  EXPECT_EQ(field->text(QAccessible::Description), "") << "a new opening has no old news";
  levsel->BitBtn2->click();

  Menu(Form1->N9);
  QAccessibleInterface* about = QAccessible::queryAccessibleInterface(aboutbox);
  EXPECT_EQ(about->role(), QAccessible::Dialog);
  // Its short lines, which screen readers leave out of a window's loose labels, are
  // read with the window.
  const QString description = about->text(QAccessible::Description);
  for (const char* line :
       {"КОЛЬЦЕГРАД", "Telvorin, 2004", "Пишите: info@example.org", "доработано 16.02.2004"}) {
    EXPECT_TRUE(description.contains(line)) << line << " not in " << description.toStdString();
  }
  aboutbox->TryClose();
  Form1->TryClose();
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(exiter->yes)->state().defaultButton);
  exiter->BitBtn1->click();
}

// Qt 6.8 makes a window's accessible interface as soon as its title is set, which
// the dialogs do before they present themselves as dialogs; older Qt waits.
TEST_F(AccessibilityTest, AWindowAskedForBeforeItBecomesADialogIsStillADialog) {
  widgets::Window window(Form1, Qt::Tool);
  window.setWindowTitle("Окно");
  QAccessibleInterface* early = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->role(), QAccessible::Window);
  widgets::PresentAsDialog(&window);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Dialog);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Dialog);
}

// No hidden "-" button stands in for the reset.
TEST_F(AccessibilityTest, NoHiddenResetButtonIsInTheTree) {
  std::function<bool(QAccessibleInterface*)> holdsReset = [&](QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::Button && iface->text(QAccessible::Name) == "-") return true;
    for (int i = 0; i < iface->childCount(); ++i) {
      if (holdsReset(iface->child(i))) return true;
    }
    return false;
  };
  EXPECT_FALSE(holdsReset(QAccessible::queryAccessibleInterface(Form1)));
}
