// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the game's windows tell the desktop's window manager, and what they learn
// from it, beyond what the toolkit covers: which windows the taskbar lists, and a
// window's outer frame as the window manager has drawn it. On an X11 desktop both
// are read and written on the window system itself; elsewhere the toolkit's view
// stands in.

#include <QEvent>
#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

namespace widgets {

// The program shows one taskbar entry: the windows marked here keep theirs.
void KeepOnTaskbar(QWidget* window);
// A window that blocks its owner while it is open: the window manager is told that
// it belongs to its owner (minimised and restored with it, kept above it). A window
// built on such a window that blocks nothing says `false`.
void KeepWithOwner(QWidget* window, bool keep = true);
// Whether the window was marked by KeepWithOwner.
bool HoldsOwner(const QWidget* window);
// From now on every other top-level window is kept off the taskbar and the pager
// each time it is shown, and the windows marked by KeepWithOwner are kept with
// their owners.
void InstallTaskbarRule();

// From now on a top-level window is sent a FrameToldEvent() whenever the window
// manager tells it its frame (on X11, a change of _NET_FRAME_EXTENTS), so that
// whatever waits for the frame reacts to the telling instead of asking again and again.
void InstallFrameWatch();
// The type of that event.
QEvent::Type FrameToldEvent();

struct OuterFrame {
  QRect rect;          // in screen coordinates, frame included
  bool known = false;  // false while the window manager has not framed the window
};
// The outer frame of a visible top-level window as it stands now.
OuterFrame OuterFrameOf(const QWidget* window);
// The frame the window manager will draw around a window not yet shown, asked of it
// before mapping; none where the manager cannot tell (it then stays unknown after
// mapping too, as on XWayland under weston).
std::optional<QMargins> FrameBeforeMapping(QWidget* window);
// Whether the keyboard focus of the window system is on this top-level window now.
// The toolkit's own view of it can lag: after a click on a window whose dialog is
// in front, openbox hands the keyboard to the dialog while the toolkit still counts
// the window behind as focused. Where the window system is not asked, the toolkit's
// view stands in.
bool HasKeyboardFocus(const QWidget* window);
// Puts the outer frame's top-left corner of a top-level window at `topLeft`. Once the
// window is framed the window manager is asked to do it, since only it knows the
// frame for certain.
void MoveOuterFrame(QWidget* window, QPoint topLeft);

}  // namespace widgets
