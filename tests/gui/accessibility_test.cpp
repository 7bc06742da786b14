// What a screen reader finds: names and roles of every control, the board in
// words, and the events sent when something changes.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <vector>

#include "MagUnit.h"
#include "about.h"
#include "exu.h"
#include "exu1.h"
#include "game_fixture.h"
#include "levselU.h"
#include "speed_button.h"
#include "status_bar.h"
#include "win.h"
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
  const bool control = role == QAccessible::Button || role == QAccessible::StaticText ||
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
    EXPECT_EQ(p->role(), QAccessible::Button);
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
  on->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Game.MagnetOn);
  EXPECT_TRUE(on->state().checked);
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
