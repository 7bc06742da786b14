#include "announcer.h"

#include <QAccessible>

namespace widgets {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(0, 0);
  // Never shown as a widget: it turns up only when it speaks.
  hide();
}

void Announcer::Say(const QString& text) {
  text_ = text;
  // Nothing to say while the window is not on the screen.
  if (!QAccessible::isActive() || !parentWidget()->isVisible()) return;
  // Screen readers speak a notification when it shows; the object, not the text,
  // travels in the event, and the text is read from it.
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

}  // namespace widgets
