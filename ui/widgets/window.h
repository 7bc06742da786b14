// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A top-level window with the behaviour the game's windows rely on:
//  - FormShow runs only when the window turns from hidden to visible, before it
//    is drawn (not when it is restored from the taskbar);
//  - every close, by code or by the system, runs FormCloseQuery (which may refuse)
//    and then FormClose, and then hides the window;
//  - the enabled flag is a plain boolean: a disabled window ignores mouse, keys,
//    menu and shortcuts, yet keeps its look and keeps painting; activated by the
//    window system (a click, the taskbar, a restore), it passes the activation on to
//    the open window that holds it as owner (desktop_hints.h, KeepWithOwner);
//  - a window that blocks play (SetBlocksPlay) blocks it as it is shown, before
//    FormShow, and unblocks it before it hides, however it is hidden;
//  - optionally centred on the screen the first time it is shown;
//  - dialog keys: Enter clicks the focused button or else the default button,
//    Esc clicks the cancel button.

#include <functional>

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QAbstractButton>

namespace widgets {

class Window : public QWidget {
  Q_OBJECT
 public:
  explicit Window(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

  // Shows the window (running FormShow when it was hidden) and brings it to the front.
  void ShowInFront();
  // Show, then waits (at most a fifth of a second) until the first frame is on the
  // screen. Meanwhile only the window system's events and posted events are handled:
  // no timer fires and input waits its turn.
  void ShowAndPaint();
  // The close protocol: FormCloseQuery may refuse; else FormClose runs and the
  // window hides. Returns whether the window closed.
  bool TryClose();

  // The window's own enabled flag, apart from Qt's: a window that does not accept
  // input ignores mouse, keys, menu, shortcuts and accessible actions, yet keeps its
  // look (Qt's disabled state would grey it) and keeps painting.
  bool AcceptsInput() const { return acceptsInput_; }
  void SetAcceptsInput(bool accepts);

  // While this window is shown, play is blocked: what that means is the play gate's.
  void SetBlocksPlay(bool blocks) { blocksPlay_ = blocks; }
  // What blocking and unblocking play does, set once by the layer that knows the
  // windows of play.
  static void SetPlayGate(std::function<void(bool blocked)> gate);

  void SetCentred(bool centred) { centred_ = centred; }
  void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
  // The control that takes the focus whenever the window opens; without one, the
  // first control in tab order that can take it.
  void SetInitialFocus(QWidget* widget) { initialFocus_ = widget; }

  // A fixed client area.
  void SetClientSize(int width, int height);

  void setVisible(bool visible) override;

 protected:
  // The window system has told something of the shown window: it is exposed, or its
  // manager has told its frame. What waits for either looks again now.
  virtual void WindowSystemTold();
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The window of `object` when it is one of ours and disabled.
  static bool BlocksInput(QObject* object);

 protected:
  virtual void FormShow() {}
  virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
  virtual void FormClose() {}

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool acceptsInput_ = true;
  bool blocksPlay_ = false;
  bool centred_ = false;
  bool placed_ = false;
  QPointer<QAbstractButton> defaultButton_;
  QPointer<QAbstractButton> cancelButton_;
  QPointer<QWidget> initialFocus_;

  // After it is shown, a centred window is centred again once it is exposed and its
  // frame is known, or, where no frame is told within a quarter second, by its client
  // area; looked at no more a second after it was shown.
  QDeadlineTimer centringUntil_{0};  // expired: not centring
  QTimer frameWait_;                 // the quarter second; stopped once centred

  void FocusFirst();
  QRect AvailableArea() const;  // the screen's, less panels and docks
  void CentreOuterFrame();
  void CentreOnceMapped();
};

// Installs the application-wide filter that makes disabled windows deaf.
void InstallInputGate();

}  // namespace widgets
