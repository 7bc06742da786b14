#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "announcer.h"
#include "bevel.h"
#include "glyph_button.h"
#include "mask_edit.h"
#include "picture_box.h"
#include "speed_button.h"
#include "spin_button.h"
#include "status_bar.h"
#include "window.h"

namespace widgets {
namespace {

constexpr const char* kOutOfTree = "koltsegradOutOfTree";
constexpr const char* kDialog = "koltsegradDialog";

QString& ApplicationName() {
  static QString name;
  return name;
}

// An accessible action runs its click once the action has returned: the click may
// open a message box, whose event loop would otherwise hold the caller until the
// box is closed. A control of a blocked window does nothing, then as now.
void ClickLater(QWidget* control, std::function<void()> click) {
  if (Window::BlocksInput(control)) return;
  QTimer::singleShot(0, control, [control, click = std::move(click)] {
    if (!Window::BlocksInput(control)) click();
  });
}

// A widget holding others: the children a screen reader should meet, without
// decoration, code carriers, menus and windows.
class ContainerAccessible : public QAccessibleWidget {
 public:
  ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }
  QAccessible::State state() const override {
    return BlockedState(QAccessibleWidget::state(), widget());
  }

 private:
  QWidgetList Children() const {
    QWidgetList list;
    for (QObject* object : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(object);
      if (!w || w->isWindow() || qobject_cast<QMenu*>(w) || w->property(kOutOfTree).toBool()) {
        continue;
      }
      list << w;
    }
    return list;
  }
};

class ApplicationAccessible : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !ApplicationName().isEmpty()) return ApplicationName();
    return QAccessibleApplication::text(t);
  }
};

class SpeedButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpeedButtonAccessible(SpeedButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }

  // The buttons of a radio pair are radio buttons, checked while down.
  QAccessible::Role role() const override {
    return button()->InRadioPair() ? QAccessible::RadioButton : QAccessible::Button;
  }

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
    return BlockedState(s, widget());
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    SpeedButton* target = button();
    if (action == pressAction()) ClickLater(target, [target] { target->Activate(); });
  }
};

class GlyphButtonAccessible : public QAccessibleWidget {
 public:
  explicit GlyphButtonAccessible(GlyphButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  GlyphButton* button() const { return static_cast<GlyphButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return QString(button()->text()).remove('&');
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.defaultButton = button()->IsDefault();
    s.pressed = button()->isDown();
    return BlockedState(s, widget());
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    GlyphButton* target = button();
    if (action == pressAction()) ClickLater(target, [target] { target->click(); });
  }
};

// The arrow pair and its entry field make one spin button: the value is the
// field's number.
class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SpinButtonAccessible(SpinButton* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return spin()->Field() ? spin()->Field()->text().trimmed() : "";
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    return BlockedState(QAccessibleWidget::state(), widget());
  }

  QVariant currentValue() const override { return spin()->Value(); }
  void setCurrentValue(const QVariant& value) override {
    SpinButton* target = spin();
    const int number = value.toInt();
    ClickLater(target, [target, number] {
      if (target->Field()) target->Field()->SetValue(QString::number(number));
    });
  }
  QVariant maximumValue() const override { return SpinButton::kMaximum; }
  QVariant minimumValue() const override { return SpinButton::kMinimum; }
  QVariant minimumStepSize() const override { return 1; }

  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }

  void doAction(const QString& action) override {
    SpinButton* target = spin();
    if (action == increaseAction()) ClickLater(target, [target] { emit target->upClick(); });
    if (action == decreaseAction()) ClickLater(target, [target] { emit target->downClick(); });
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

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == qApp && className == "QApplication") return new ApplicationAccessible;
  if (auto* announcer = qobject_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
  if (auto* button = qobject_cast<SpeedButton*>(object)) return new SpeedButtonAccessible(button);
  if (auto* button = qobject_cast<GlyphButton*>(object)) return new GlyphButtonAccessible(button);
  if (auto* spin = qobject_cast<SpinButton*>(object)) return new SpinButtonAccessible(spin);
  if (auto* bar = qobject_cast<StatusBar*>(object)) {
    return new QAccessibleWidget(bar, QAccessible::StatusBar);
  }
  if (auto* picture = qobject_cast<PictureBox*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Graphic);
  }
  if (auto* window = qobject_cast<Window*>(object)) {
    const bool dialog = window->windowType() == Qt::Dialog || window->property(kDialog).toBool();
    return new ContainerAccessible(window, dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  if (auto* bevel = qobject_cast<Bevel*>(object)) {
    return new QAccessibleWidget(bevel, QAccessible::Border);
  }
  // A plain widget of one of our windows that only groups others.
  if (object->metaObject() == &QWidget::staticMetaObject &&
      !object->objectName().startsWith("qt_")) {
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<Window*>(widget->window())) {
      return new ContainerAccessible(widget, QAccessible::Client);
    }
  }
  return nullptr;
}

}  // namespace

QAccessible::State BlockedState(QAccessible::State s, QWidget* widget) {
  if (Window::BlocksInput(widget)) s.disabled = true;
  return s;
}

void InstallAccessibility(const QString& applicationName) {
  if (!applicationName.isEmpty()) ApplicationName() = applicationName;
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void LeaveOutOfTree(QWidget* widget) {
  widget->setProperty(kOutOfTree, true);
}

void PresentAsDialog(QWidget* window) {
  window->setProperty(kDialog, true);
  // The role is fixed when the interface is made, and screen readers keep it; Qt 6.8
  // makes it as soon as the title is set. Made before this call, it is dropped, so that
  // the next question makes a dialog and the bridge announces it afresh.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window);
      made && made->role() != QAccessible::Dialog) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace widgets
