#pragma once
// Two small arrow buttons stacked, up above down. An arrow clicks when the mouse is
// released over it; held down it also clicks after 400 ms and then every 100 ms
// while the pointer stays on it. It never takes the focus.

#include <QTimer>
#include <QWidget>

namespace widgets {

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent);

  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  QRect UpRect() const;
  QRect DownRect() const;

 signals:
  void upClick();
  void downClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Arrow { None, Up, Down };
  QRect RectOf(Arrow arrow) const;
  void Fire();
  void Repeat();

  Arrow pressed_ = Arrow::None;
  bool inside_ = false;
  QTimer repeat_;
};

}  // namespace widgets
