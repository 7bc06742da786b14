// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/window.h"

#include "ui/widgets/desktop_hints.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace widgets {
namespace {

QWidget* OwnerWidget(QObject* object) {
  while (object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget;
    object = object->parent();  // an action belongs to the window of its parent
  }
  return nullptr;
}

// The window that blocks `blocked`: an open window of its own or of a window it
// belongs to (the pad's blocker is the main window's dialog) that holds its owner
// and takes input.
QWidget* BlockerOf(QWidget* blocked) {
  for (QWidget* owner = blocked->window(); owner;
       owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr) {
    for (QObject* child : owner->children()) {
      auto* window = qobject_cast<Window*>(child);
      if (window && window != blocked->window() && HoldsOwner(window) && window->isVisible() &&
          !Window::BlocksInput(window)) {
        return window;
      }
    }
  }
  return nullptr;
}

// The window system has activated a blocked window (a click on it, its taskbar entry, a
// restore): the window that blocks it takes the activation over at once, since keys
// and clicks are lost on the blocked one. Done once the activation has been handled,
// and only while it still stands.
void PassActivationOn(Window* blocked) {
  QMetaObject::invokeMethod(
      blocked,
      [blocked] {
        if (blocked->AcceptsInput() || !blocked->isActiveWindow()) return;
        if (QWidget* blocker = BlockerOf(blocked)) {
          blocker->raise();
          blocker->activateWindow();
        }
      },
      Qt::QueuedConnection);
}

// Eats the input of disabled windows and passes their activation on; painting, timers
// and closes go on.
class InputGate : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (!Window::BlocksInput(watched)) break;
        // A key meant for the window that blocks this one can arrive here when the
        // toolkit's view of the focus lags behind the window system's (desktop_hints.h):
        // it goes where the window system sent it. A key truly typed into the blocked
        // window does nothing.
        if (QWidget* blocker = BlockerOf(OwnerWidget(watched));
            blocker && HasKeyboardFocus(blocker)) {
          QWidget* target = blocker->focusWidget() ? blocker->focusWidget() : blocker;
          QCoreApplication::sendEvent(target, event);
        }
        return true;
      case QEvent::WindowActivate:
        if (auto* window = qobject_cast<Window*>(watched); window && !window->AcceptsInput()) {
          PassActivationOn(window);
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        if (Window::BlocksInput(watched)) return true;
        break;
      default:
        break;
    }
    return false;
  }
};

// Wakes this thread's event loop once, `after` from now, unless destroyed before.
class WakeUpAlarm {
 public:
  explicit WakeUpAlarm(std::chrono::milliseconds after)
      : dispatcher_(QAbstractEventDispatcher::instance()), thread_([this, after] {
          std::unique_lock lock(mutex_);
          if (cancelled_.wait_for(lock, after, [this] { return over_; })) return;
          rang_ = true;
          if (dispatcher_) dispatcher_->wakeUp();
        }) {}
  ~WakeUpAlarm() {
    {
      const std::lock_guard lock(mutex_);
      over_ = true;
    }
    cancelled_.notify_one();
    thread_.join();
  }
  WakeUpAlarm(const WakeUpAlarm&) = delete;
  WakeUpAlarm& operator=(const WakeUpAlarm&) = delete;

  bool Rang() const {
    const std::lock_guard lock(mutex_);
    return rang_;
  }

 private:
  QAbstractEventDispatcher* dispatcher_;
  mutable std::mutex mutex_;
  std::condition_variable cancelled_;
  bool over_ = false;
  bool rang_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

std::function<void(bool)>& PlayGate() {
  static std::function<void(bool)> gate;
  return gate;
}

}  // namespace

void Window::SetPlayGate(std::function<void(bool blocked)> gate) {
  PlayGate() = std::move(gate);
}

Window::Window(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setAttribute(Qt::WA_QuitOnClose, false);
  frameWait_.setSingleShot(true);
  frameWait_.setInterval(250);
  connect(&frameWait_, &QTimer::timeout, this, &Window::CentreOnceMapped);
}

bool Window::event(QEvent* event) {
  if (event->type() == FrameToldEvent()) {
    WindowSystemTold();
    return true;
  }
  return QWidget::event(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    // Looked at once the exposure has been handled (and the window painted).
    QMetaObject::invokeMethod(this, &Window::WindowSystemTold, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void Window::WindowSystemTold() {
  CentreOnceMapped();
}

bool Window::BlocksInput(QObject* object) {
  QWidget* widget = OwnerWidget(object);
  if (!widget) return false;
  // A menu popup speaks for the window whose menu bar opened it.
  while (widget->window()->windowType() == Qt::Popup && widget->window()->parentWidget()) {
    widget = widget->window()->parentWidget();
  }
  auto* window = qobject_cast<Window*>(widget->window());
  return window && !window->acceptsInput_;
}

void Window::SetAcceptsInput(bool accepts) {
  const bool changed = acceptsInput_ != accepts;
  acceptsInput_ = accepts;
  if (changed && QAccessible::isActive()) {
    // A blocked window keeps its look, but assistive technology learns that none
    // of its controls can be used. Only the controls a screen reader can land on
    // are told: an event for every label and frame would flood it, and a flooded
    // screen reader drops what comes next.
    QAccessible::State state;
    state.disabled = true;
    for (QWidget* child : findChildren<QWidget*>()) {
      if (child->isWindow() || !child->isVisibleTo(this) || !child->isEnabled() ||
          child->focusPolicy() == Qt::NoFocus) {
        continue;
      }
      QAccessibleStateChangeEvent childEvent(child, state);
      QAccessible::updateAccessibility(&childEvent);
    }
  }
}

void Window::SetClientSize(int width, int height) {
  setFixedSize(width, height);
}

void Window::ShowInFront() {
  if (!isVisible()) setVisible(true);
  raise();
  activateWindow();
}

void Window::ShowAndPaint() {
  ShowInFront();
  constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  // Exposed means painted: Qt paints a window as soon as the system exposes it.
  const auto painted = [this] { return windowHandle() && windowHandle()->isExposed(); };
  if (!painted()) {
    // Each pass sleeps until the window system has something to say; the alarm ends
    // the wait for a window that is never exposed (timers do not fire meanwhile).
    const WakeUpAlarm alarm(std::chrono::milliseconds(200));
    while (!painted() && !alarm.Rang()) {
      QCoreApplication::processEvents(kFlags | QEventLoop::WaitForMoreEvents);
    }
  }
  QCoreApplication::processEvents(kFlags);  // what the first frame queued
}

void Window::setVisible(bool visible) {
  if (blocksPlay_ && visible != isVisible() && PlayGate()) PlayGate()(visible);
  if (visible && !isVisible()) {
    FocusFirst();
    FormShow();
    const bool centring = centred_ && !placed_;
    if (centring) CentreOuterFrame();
    placed_ = true;
    QWidget::setVisible(visible);
    if (windowHandle()) {
      windowHandle()->removeEventFilter(this);
      windowHandle()->installEventFilter(this);
    }
    if (centring) {
      centringUntil_.setRemainingTime(1000);
      frameWait_.start();
      CentreOnceMapped();
    }
    return;
  }
  QWidget::setVisible(visible);
}

void Window::CentreOnceMapped() {
  // A manager may answer the frame only once the window is mapped (mutter), or never
  // (weston's XWayland, which also places new windows itself): once mapped, the window
  // is centred again by its real frame, or else by its client area.
  if (centringUntil_.hasExpired() || !isVisible()) return;
  if (!windowHandle() || !windowHandle()->isExposed()) return;
  const OuterFrame frame = OuterFrameOf(this);
  if (!frame.known && frameWait_.isActive()) return;  // its frame may still come
  centringUntil_ = QDeadlineTimer(0);                 // done
  frameWait_.stop();
  const QRect screen = AvailableArea();
  // Untold, the frame is what the toolkit finds around the window (its parents on X11),
  // and move() places exactly that.
  QRect outer = frame.known ? frame.rect : frameGeometry();
  const QPoint now = outer.topLeft();
  outer.moveCenter(screen.center());
  if (outer.topLeft() == now) return;
  if (frame.known) {
    MoveOuterFrame(this, outer.topLeft());
  } else {
    move(outer.topLeft());
  }
}

QRect Window::AvailableArea() const {
  return (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
}

void Window::CentreOuterFrame() {
  ensurePolished();
  adjustSize();
  const QRect screen = AvailableArea();
  // What the player sees centred is the whole window, frame and title bar included.
  // Where the manager cannot tell its frame beforehand, the client area is centred.
  // Asking creates the native window, so that the move below places the client area.
  const QMargins frame = FrameBeforeMapping(this).value_or(QMargins());
  QRect outer(QPoint(0, 0), size().grownBy(frame));
  outer.moveCenter(screen.center());
  move(outer.topLeft() + QPoint(frame.left(), frame.top()));
}

void Window::FocusFirst() {
  if (initialFocus_) {
    initialFocus_->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() &&
        w->window() == this) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

bool Window::TryClose() {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) return false;
  FormClose();
  hide();
  return true;
}

void Window::closeEvent(QCloseEvent* event) {
  // Qt's own close would bypass the protocol; the window decides itself.
  event->ignore();
  TryClose();
}

void Window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
      QAbstractButton* target = focused ? focused : defaultButton_.data();
      if (target && target->isEnabled()) {
        target->click();
        return;
      }
      break;
    }
    case Qt::Key_Escape:
      if (cancelButton_ && cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void InstallInputGate() {
  static InputGate* gate = nullptr;
  if (gate) return;
  gate = new InputGate(qApp);
  qApp->installEventFilter(gate);
}

}  // namespace widgets
