// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/desktop_hints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <initializer_list>

#ifdef KOLTSEGRAD_HAVE_XCB
#include <poll.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace widgets {
namespace {

constexpr const char* kOnTaskbar = "koltsegrad_on_taskbar";
constexpr const char* kHoldsOwner = "koltsegrad_holds_owner";

#ifdef KOLTSEGRAD_HAVE_XCB

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Asked of the server once per name: the pad's placement asks several times a show.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto found = known.find(std::string_view(name)); found != known.end()) {
    return found->second;
  }
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(strlen(name)), name), nullptr),
      &std::free);
  if (!reply) return XCB_ATOM_NONE;
  known.emplace(name, reply->atom);
  return reply->atom;
}

// The 32-bit values of a property, empty when it is not set.
template <typename Value>
std::vector<Value> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply || reply->format != 32 || reply->type != type) return {};
  const auto* values = static_cast<const Value*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Set on a window about to be mapped: the toolkit adds its own states to these.
void AddStates(QWidget* window, std::initializer_list<const char*> names) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> states = Property<xcb_atom_t>(c, id, state, XCB_ATOM_ATOM);
  for (const char* name : names) {
    const xcb_atom_t atom = Atom(c, name);
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool Supported(xcb_connection_t* c, const char* name) {
  const auto supported = Property<xcb_atom_t>(c, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), Atom(c, name)) != supported.end();
}

// Asks the window manager to put the outer frame at `topLeft` (device pixels).
bool AskToMoveFrame(xcb_connection_t* c, xcb_window_t window, QPoint topLeft) {
  if (!Supported(c, "_NET_MOVERESIZE_WINDOW")) return false;
  constexpr std::uint32_t kNorthWestGravity = 1;  // x and y are the frame's corner
  constexpr std::uint32_t kXGiven = 1u << 8;
  constexpr std::uint32_t kYGiven = 1u << 9;
  constexpr std::uint32_t kFromApplication = 1u << 12;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(c, "_NET_MOVERESIZE_WINDOW");
  message.data.data32[0] = kNorthWestGravity | kXGiven | kYGiven | kFromApplication;
  message.data.data32[1] = static_cast<std::uint32_t>(topLeft.x());
  message.data.data32[2] = static_cast<std::uint32_t>(topLeft.y());
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  return true;
}

// Left, right, top and bottom of the frame the manager draws (or will draw) around
// the window, in device pixels; empty while it has not said.
std::vector<std::uint32_t> FrameExtents(xcb_connection_t* c, xcb_window_t window) {
  auto extents =
      Property<std::uint32_t>(c, window, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (extents.size() != 4) extents.clear();
  return extents;
}

// Tells a top-level window that its manager has set its frame extents.
class FrameWatch : public QAbstractNativeEventFilter {
 public:
  explicit FrameWatch(xcb_atom_t extents) : extents_(extents) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->atom != extents_) return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->internalWinId() == notify->window) {
        QCoreApplication::postEvent(window, new QEvent(FrameToldEvent()));
      }
    }
    return false;
  }

 private:
  xcb_atom_t extents_;
};

// Hears the manager set a window's frame extents, on a connection of its own: the
// toolkit's connection is read by the toolkit's own thread, whose events reach this
// thread only through its event loop, which must not run while a window is being
// shown. Waiting sleeps until the server speaks or the time is up.
class FrameListener {
 public:
  explicit FrameListener(xcb_window_t window) : window_(window) {
    if (!own_) return;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own_, window_, XCB_CW_EVENT_MASK, &mask);
    // A round trip: once it is back, the server reports every change from now on.
    std::free(xcb_get_input_focus_reply(own_, xcb_get_input_focus(own_), nullptr));
    extents_ = Atom(own_, "_NET_FRAME_EXTENTS");
  }
  ~FrameListener() {
    if (!own_) return;
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(own_, window_, XCB_CW_EVENT_MASK, &none);
    xcb_flush(own_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(own_)) std::free(event);
  }
  FrameListener(const FrameListener&) = delete;
  FrameListener& operator=(const FrameListener&) = delete;

  // Whether the extents were set within `limit`.
  bool AwaitExtents(std::chrono::milliseconds limit) {
    if (!own_) return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(own_)) {
        const bool told =
            (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window_ &&
            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == extents_;
        std::free(event);
        if (told) return true;
      }
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || xcb_connection_has_error(own_)) return false;
      pollfd server{xcb_get_file_descriptor(own_), POLLIN, 0};
      if (poll(&server, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
  }

 private:
  // Opened the first time it is needed, on the display the toolkit uses.
  static xcb_connection_t* Own() {
    static xcb_connection_t* own = [] {
      const QByteArray display = qgetenv("DISPLAY");
      xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
      if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return static_cast<xcb_connection_t*>(nullptr);
      }
      return c;
    }();
    return own;
  }

  xcb_connection_t* own_ = Own();
  xcb_window_t window_;
  xcb_atom_t extents_ = XCB_ATOM_NONE;
};

#else

void AddStates(QWidget*, std::initializer_list<const char*>) {}

#endif

class TaskbarRule : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The show event comes before the window is mapped, which is when the
    // window manager reads the states.
    if (event->type() != QEvent::Show) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
    if (!window->property(kOnTaskbar).toBool()) {
      AddStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    }
    // Modal for the window manager alone (the toolkit's modality would also refuse the
    // owner's close requests): minimised, restored and raised with its owner, so that it
    // cannot be minimised away from a blocked owner that has no way to bring it back.
    if (window->property(kHoldsOwner).toBool()) AddStates(window, {"_NET_WM_STATE_MODAL"});
    return false;
  }
};

}  // namespace

void KeepOnTaskbar(QWidget* window) {
  window->setProperty(kOnTaskbar, true);
}

void KeepWithOwner(QWidget* window, bool keep) {
  window->setProperty(kHoldsOwner, keep);
}

bool HoldsOwner(const QWidget* window) {
  return window->property(kHoldsOwner).toBool();
}

void InstallTaskbarRule() {
  static TaskbarRule* rule = nullptr;
  if (rule) return;
  rule = new TaskbarRule(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(rule);
}

QEvent::Type FrameToldEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void InstallFrameWatch() {
#ifdef KOLTSEGRAD_HAVE_XCB
  static FrameWatch* watch = nullptr;
  xcb_connection_t* c = Connection();
  if (watch || !c) return;
  watch = new FrameWatch(Atom(c, "_NET_FRAME_EXTENTS"));
  QCoreApplication::instance()->installNativeEventFilter(watch);
#endif
}

bool HasKeyboardFocus(const QWidget* window) {
#ifdef KOLTSEGRAD_HAVE_XCB
  if (xcb_connection_t* c = Connection(); c && window->internalWinId()) {
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    if (focus) return focus->focus == static_cast<xcb_window_t>(window->internalWinId());
  }
#endif
  return window->isActiveWindow();
}

OuterFrame OuterFrameOf(const QWidget* window) {
#ifdef KOLTSEGRAD_HAVE_XCB
  if (xcb_connection_t* c = Connection(); c && window->internalWinId()) {
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const auto extents = FrameExtents(c, id);
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(c), 0, 0),
                                        nullptr),
        &std::free);
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (origin && size) {
      // The window system counts in device pixels.
      const qreal ratio = window->devicePixelRatioF();
      const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
      const QRect client(logical(origin->dst_x), logical(origin->dst_y), logical(size->width),
                         logical(size->height));
      if (extents.empty()) return {client, false};
      return {client.adjusted(-logical(int(extents[0])), -logical(int(extents[2])),
                              logical(int(extents[1])), logical(int(extents[3]))),
              true};
    }
  }
#endif
  return {window->frameGeometry(), window->frameGeometry() != window->geometry()};
}

std::optional<QMargins> FrameBeforeMapping(QWidget* window) {
#ifdef KOLTSEGRAD_HAVE_XCB
  xcb_connection_t* c = Connection();
  if (!c || !Supported(c, "_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const auto margins = [window](const std::vector<std::uint32_t>& extents) {
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t pixels) { return qRound(int(pixels) / ratio); };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
  };
  // Listening before asking, so that the answer cannot slip by unheard.
  FrameListener listener(id);
  if (const auto extents = FrameExtents(c, id); !extents.empty()) return margins(extents);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  // The manager answers at once by setting the property; a tenth of a second is plenty.
  if (listener.AwaitExtents(std::chrono::milliseconds(100))) {
    if (const auto extents = FrameExtents(c, id); !extents.empty()) return margins(extents);
  }
#else
  (void)window;
#endif
  return std::nullopt;
}

void MoveOuterFrame(QWidget* window, QPoint topLeft) {
#ifdef KOLTSEGRAD_HAVE_XCB
  xcb_connection_t* c = Connection();
  if (c && window->isVisible() && OuterFrameOf(window).known &&
      AskToMoveFrame(c, static_cast<xcb_window_t>(window->winId()),
                     topLeft * window->devicePixelRatioF())) {
    return;
  }
#endif
  window->move(topLeft);  // the toolkit's view of the frame, right once it knows it
}

}  // namespace widgets
