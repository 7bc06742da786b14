#pragma once
// A place from which screen readers are told, in a few words, what has just
// happened. It draws nothing and takes no input; to assistive technology it is a
// notification that turns up each time it has something to say.

#include <QString>
#include <QWidget>

namespace widgets {

class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);

  // Has a listening screen reader speak `text`.
  void Say(const QString& text);
  // The last text said.
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace widgets
