#include "accessibility.h"

#include <QAccessibleWidget>

#include "announcer.h"
#include "bevel.h"
#include "picture_box.h"
#include "speed_button.h"
#include "spin_button.h"
#include "status_bar.h"
#include "window.h"

namespace widgets {
namespace {

class SpeedButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpeedButtonAccessible(SpeedButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->Caption();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->InRadioPair()) {
      s.checkable = true;
      s.checked = button()->Down();
    }
    s.pressed = button()->Down();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action == pressAction()) button()->Activate();
  }
};

class SpinButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpinButtonAccessible(SpinButton* spin)
      : QAccessibleWidget(spin, QAccessible::Grouping) {}

  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }

  void doAction(const QString& action) override {
    auto* spin = static_cast<SpinButton*>(widget());
    if (action == increaseAction()) emit spin->upClick();
    if (action == decreaseAction()) emit spin->downClick();
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* announcer = qobject_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
  if (auto* button = qobject_cast<SpeedButton*>(object)) return new SpeedButtonAccessible(button);
  if (auto* spin = qobject_cast<SpinButton*>(object)) return new SpinButtonAccessible(spin);
  if (auto* bar = qobject_cast<StatusBar*>(object)) {
    return new QAccessibleWidget(bar, QAccessible::StatusBar);
  }
  if (auto* picture = qobject_cast<PictureBox*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Graphic);
  }
  if (auto* window = qobject_cast<Window*>(object)) {
    const bool dialog = window->windowType() == Qt::Dialog;
    return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  if (auto* bevel = qobject_cast<Bevel*>(object)) {
    return new QAccessibleWidget(bevel, QAccessible::Border);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace widgets
