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

#include "MagUnit.h"
#include "about.h"
#include "accessibility.h"
#include "announcer.h"
#include "exu.h"
#include "exu1.h"
#include "game_fixture.h"
#include "glyph_button.h"
#include "levselU.h"
#include "speed_button.h"
#include "spin_button.h"
#include "status_bar.h"
#include "win.h"
#include "window.h"
#include "windows.h"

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

  bool Saw(QAccessible::Event type, QObject* object) const {
    for (const Seen& s : events_) {
      if (s.type == type && s.object == object) return true;
    }
    return false;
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
  ASSERT_EQ(bar->childCount(), 4);
  EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Электромагнит - выкл");
  Key(Qt::Key_Space);
  EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Электромагнит - вкл");
  EXPECT_TRUE(Saw(QAccessible::NameChanged, Form1->StatusBar1->Panel(1)));
}

TEST_F(AccessibilityTest, TheBoardIsDescribedAndFollowsEveryMove) {
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Form1->Scene());
  EXPECT_EQ(board->text(QAccessible::Name), "Игровое поле");
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень: кольца 1, 2, 3. Средний стержень: пусто. Правый стержень: пусто. "
            "Электромагнит над левым стержнем, выключен.");
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень: кольца 1, 2. Средний стержень: пусто. Правый стержень: пусто. "
            "Электромагнит над средним стержнем, включён, держит кольцо 3.");
  EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene()));
  events_.clear();
  Key(Qt::Key_Space);
  EXPECT_EQ(board->text(QAccessible::Description),
            "Левый стержень: кольца 1, 2. Средний стержень: кольца 3. Правый стержень: пусто. "
            "Электромагнит над средним стержнем, выключен.");
  EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene()));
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
  const widgets::Announcer* announcer = Form1->Scene()->Announcer();
  struct Case {
    Qt::Key key;
    const char* said;
  };
  const Case cases[] = {
      {Qt::Key_Space, "Магнит поднял кольцо 3"},
      {Qt::Key_Right, "Магнит над средним стержнем, несёт кольцо 3"},
      {Qt::Key_Space, "Кольцо 3 опущено на средний стержень"},
      {Qt::Key_Left, "Магнит над левым стержнем"},
      {Qt::Key_Space, "Магнит поднял кольцо 2"},
      {Qt::Key_Right, "Магнит над средним стержнем, несёт кольцо 2"},
      {Qt::Key_F2, "Новая игра: 3 кольца на левом стержне"},
      {Qt::Key_Right, "Магнит над средним стержнем"},
      {Qt::Key_Space, "Магнит включён"},
      {Qt::Key_Space, "Магнит выключен"},
  };
  for (const Case& c : cases) {
    events_.clear();
    Key(c.key);
    EXPECT_EQ(announcer->Text(), QString(c.said));
    EXPECT_TRUE(Saw(QAccessible::ObjectShow, const_cast<widgets::Announcer*>(announcer))) << c.said;
    // The board, which has the focus, tells that its description changed.
    EXPECT_EQ(QApplication::focusWidget(), Form1->Scene());
    EXPECT_TRUE(Saw(QAccessible::DescriptionChanged, Form1->Scene())) << c.said;
  }
  QAccessibleInterface* notification =
      QAccessible::queryAccessibleInterface(const_cast<widgets::Announcer*>(announcer));
  EXPECT_EQ(notification->role(), QAccessible::Notification);
  EXPECT_EQ(notification->text(QAccessible::Name), "Магнит выключен");
}

TEST_F(AccessibilityTest, RefusalAndWinAreAnnounced) {
  HoldRingTwoOverRingThree();
  AnswerMessageBox([] { Key(Qt::Key_Space); });
  EXPECT_EQ(Form1->Scene()->Announcer()->Text(),
            "Нельзя: кольцо 2 больше кольца 3. Магнит держит кольцо 2");
  ActivateAndWait(Form1);
  SolveOneRing();
  EXPECT_EQ(Form1->Scene()->Announcer()->Text(),
            "Кольцо 1 опущено на правый стержень. Задача решена !");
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
  Form1->SetAcceptsInput(false);
  fmMag->SetAcceptsInput(false);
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
  Form1->N2->trigger();
  Form1->SetAcceptsInput(true);
  fmMag->SetAcceptsInput(true);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Form1->SpeedButton2)->state().disabled);
}

TEST_F(AccessibilityTest, DialogsDefaultButtonsAndTheSpinButtonHaveTheirRoles) {
  Menu(Form1->N56);
  QAccessibleInterface* level = QAccessible::queryAccessibleInterface(levsel);
  EXPECT_EQ(level->role(), QAccessible::Dialog);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(levsel->BitBtn1)->state().defaultButton);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(levsel->BitBtn2)->state().defaultButton);
  QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(levsel->SpinButton1);
  EXPECT_EQ(spin->role(), QAccessible::SpinBox);
  ASSERT_NE(spin->valueInterface(), nullptr);
  EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 3);
  spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  QApplication::processEvents();
  EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 4);
  EXPECT_TRUE(Saw(QAccessible::ValueChanged, levsel->SpinButton1));
  // The prompt is part of the dialog; its frame line is not.
  bool prompt = false;
  for (int i = 0; i < level->childCount(); ++i) {
    QAccessibleInterface* child = level->child(i);
    EXPECT_NE(child->role(), QAccessible::Border);
    if (child->text(QAccessible::Name) == "Введите число колечек от 1 до 10") prompt = true;
  }
  EXPECT_TRUE(prompt);
  levsel->BitBtn2->click();

  Menu(Form1->N9);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(aboutbox)->role(), QAccessible::Dialog);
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
