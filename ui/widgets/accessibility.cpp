// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "ui/widgets/announcer.h"
#include "ui/widgets/bevel.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/window.h"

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

  SpeedButton* Button() const { return static_cast<SpeedButton*>(widget()); }

  // The buttons of a radio pair are radio buttons, checked while down.
  QAccessible::Role role() const override {
    return Button()->InRadioPair() ? QAccessible::RadioButton : QAccessible::Button;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Button()->Caption();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Button()->InRadioPair()) {
      s.checkable = true;
      s.checked = Button()->Down();
    }
    s.pressed = Button()->Down();
    return BlockedState(s, widget());
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    SpeedButton* target = Button();
    if (action == pressAction()) ClickLater(target, [target] { target->Activate(); });
  }
};

class GlyphButtonAccessible : public QAccessibleWidget {
 public:
  explicit GlyphButtonAccessible(GlyphButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  GlyphButton* Button() const { return static_cast<GlyphButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return QString(Button()->text()).remove('&');
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.defaultButton = Button()->IsDefault();
    s.pressed = Button()->isDown();
    return BlockedState(s, widget());
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    GlyphButton* target = Button();
    if (action == pressAction()) ClickLater(target, [target] { target->click(); });
  }
};

// One arrow of a spin pair: a button a screen reader can press. The entry field beside
// it is a plain entry field, as its keys make it (Up and Down do nothing there).
class SpinArrowAccessible : public QAccessibleWidget {
 public:
  explicit SpinArrowAccessible(SpinArrow* arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}

  QAccessible::State state() const override {
    return BlockedState(QAccessibleWidget::state(), widget());
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    auto* target = static_cast<SpinArrow*>(widget());
    if (action == pressAction()) ClickLater(target, [target] { target->Press(); });
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(AnnouncerVoice* voice)
      : QAccessibleWidget(voice, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<AnnouncerVoice*>(widget())->text;
    return QAccessibleWidget::text(t);
  }
};

// A command of one of our menus or menu bars. Qt's own item knows nothing of a
// blocked window, so ours says the command is not sensitive while its window is
// blocked (its look stays, since a blocked window keeps its look).
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  bool isValid() const override { return owner_ && action_; }
  QObject* object() const override { return action_; }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_);
  }
  QAccessibleInterface* child(int index) const override {
    if (index == 0 && action_->menu())
      return QAccessible::queryAccessibleInterface(action_->menu());
    return nullptr;
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString(action_->text()).remove('&');
    if (t == QAccessible::Accelerator) return action_->shortcut().toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QRect r;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) r = bar->actionGeometry(action_);
    if (auto* menu = qobject_cast<QMenu*>(owner_)) r = menu->actionGeometry(action_);
    return r.translated(owner_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!owner_->isVisible() || !action_->isVisible()) s.invisible = true;
    QAction* active = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) active = bar->activeAction();
    if (auto* menu = qobject_cast<QMenu*>(owner_)) active = menu->activeAction();
    s.focusable = !action_->isSeparator();
    s.focused = active == action_;
    s.disabled = action_->isSeparator() || !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.hasPopup = action_->menu() != nullptr;
    return BlockedState(s, owner_);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    if (action_->isSeparator() || state().disabled) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled() || Window::BlocksInput(owner_)) return;
    QPointer<QAction> action = action_;
    if (name == pressAction()) {
      ClickLater(owner_, [action] {
        if (action) action->trigger();
      });
    } else if (name == showMenuAction()) {
      if (auto* bar = qobject_cast<QMenuBar*>(owner_)) bar->setActiveAction(action_);
      if (auto* menu = qobject_cast<QMenu*>(owner_)) menu->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

// The menu or menu bar of one of our windows that shows `action`.
QWidget* MenuOf(QAction* action) {
  for (QObject* object : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !(qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))) continue;
    QWidget* window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget()) {
      window = window->parentWidget()->window();
    }
    if (qobject_cast<Window*>(window)) return widget;
  }
  return nullptr;
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == qApp && className == "QApplication") return new ApplicationAccessible;
  if (auto* action = qobject_cast<QAction*>(object)) {
    QWidget* menu = MenuOf(action);
    return menu ? new MenuItemAccessible(menu, action) : nullptr;
  }
  if (auto* voice = qobject_cast<AnnouncerVoice*>(object)) return new AnnouncerAccessible(voice);
  if (auto* button = qobject_cast<SpeedButton*>(object)) return new SpeedButtonAccessible(button);
  if (auto* button = qobject_cast<GlyphButton*>(object)) return new GlyphButtonAccessible(button);
  if (auto* arrow = qobject_cast<SpinArrow*>(object)) return new SpinArrowAccessible(arrow);
  if (auto* pair = qobject_cast<SpinButton*>(object)) {
    return new ContainerAccessible(pair, QAccessible::Grouping);
  }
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
