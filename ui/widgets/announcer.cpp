// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/announcer.h"

#include <QAccessible>
#include <QApplication>

#include "ui/widgets/window.h"

namespace widgets {

AnnouncerVoice::AnnouncerVoice(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(0, 0);
  // Never shown as a widget: it turns up only when it speaks.
  hide();
}

Announcer::Announcer(QWidget* parent)
    : QObject(parent),
      owner_(parent),
      voices_{new AnnouncerVoice(parent), new AnnouncerVoice(parent)} {
  settle_.setSingleShot(true);
  connect(&settle_, &QTimer::timeout, this, &Announcer::Send);
}

namespace {

bool Blocked(QWidget* owner) {
  return Window::BlocksInput(owner) || QApplication::activeModalWidget();
}

}  // namespace

void Announcer::Say(const QString& text, bool moreComing) {
  if (text.isEmpty()) return;
  Queue({text, Blocked(owner_), false}, moreComing);
}

void Announcer::SayLasting(const QString& text) {
  if (text.isEmpty()) return;
  pending_.removeIf([](const Queued& p) { return p.lasting; });
  Queue({text, true, true}, false);
}

void Announcer::Queue(const Queued& queued, bool moreComing) {
  pending_.append(queued);
  // Every moment of delay is speech the next key cuts off: only what announces more
  // to come waits for it.
  if (moreComing) {
    settle_.start(kSettleMs);
  } else if (!settle_.isActive()) {
    settle_.start(0);
  }
}

void Announcer::Send() {
  if (Blocked(owner_)) {
    pending_.removeIf([](const Queued& p) { return !p.forAfterTheBlock; });
    if (!pending_.isEmpty()) settle_.start(kSettleMs);
    return;
  }
  if (pending_.isEmpty()) return;
  QStringList texts;
  for (const Queued& p : pending_) texts << p.text;
  text_ = texts.join(". ");
  pending_.clear();
  last_ = 1 - last_;
  AnnouncerVoice* voice = voices_[last_];
  voice->text = text_;
  emit sent(text_);
  // Nothing to say while the window is not on the screen.
  if (!QAccessible::isActive() || !owner_->isVisible()) return;
  // Screen readers speak a notification when it shows; the object, not the text,
  // travels in the event, and the text is read from it.
  QAccessibleEvent event(voice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

}  // namespace widgets
