// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A place from which screen readers are told, in a few words, what has just
// happened. It draws nothing and takes no input; to assistive technology it is a
// notification that turns up each time it has something to say.
//
// What is said in one turn of the event loop goes out as one text at the next turn;
// a text that announces more to come (a step that brings the magnet over a ring it
// will lift at the next pick-up tick) waits a little for it. A screen reader would
// cut the first text short with the second, or drop the second as a repeat of the
// first. Two voices take turns, so that two texts in a row never
// come from the same object. Nothing is said while the window is blocked by another
// or while a modal box is open, which speak for themselves: what was said before they
// opened is dropped, what was said while they were open goes out once they are gone.

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace widgets {

// One of the announcer's two notifications.
class AnnouncerVoice : public QWidget {
  Q_OBJECT
 public:
  explicit AnnouncerVoice(QWidget* parent);
  QString text;
};

class Announcer : public QObject {
  Q_OBJECT
 public:
  // How long a text that announces more waits: longer than the pick-up tick, so
  // that a step and the lift it brings are one text.
  static constexpr int kSettleMs = 120;

  explicit Announcer(QWidget* parent);

  // Has a listening screen reader speak `text`, joined with whatever else is said in
  // the same turn, or, when `moreComing`, within the settling time.
  void Say(const QString& text, bool moreComing = false);
  // News of where play stands rather than of a move (a new game): it outlasts a window
  // that blocks play right after it is said, and newer such news replaces it while it
  // waits.
  void SayLasting(const QString& text);
  // The last text sent, and the voice that sent it.
  const QString& Text() const { return text_; }
  AnnouncerVoice* LastVoice() const { return voices_[last_]; }
  // Texts waiting to go out.
  bool Pending() const { return !pending_.isEmpty(); }

 signals:
  void sent(const QString& text);

 private:
  QWidget* owner_;
  AnnouncerVoice* voices_[2];
  int last_ = 1;
  struct Queued {
    QString text;
    bool forAfterTheBlock;  // said while a window blocked play: it is news for afterwards
    bool lasting;
  };
  QList<Queued> pending_;
  QString text_;
  QTimer settle_;

  void Queue(const Queued& queued, bool moreComing);
  void Send();
};

}  // namespace widgets
