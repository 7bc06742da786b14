#pragma once
// Two small arrow buttons stacked, up above down. An arrow clicks when the mouse is
// released over it; held down it also clicks after 400 ms and then every 100 ms
// while the pointer stays on it. It never takes the focus.

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "ui/widgets/mask_edit.h"

namespace widgets {

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent);

  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  // The entry field whose number the arrows change; with it, the pair is one spin
  // button to assistive technology, its value the field's number.
  void SetField(MaskEdit* field);
  MaskEdit* Field() const { return field_; }
  // The arrow pair that goes with `field`, if any.
  static SpinButton* Of(const MaskEdit* field);
  // The field's number; none while it holds no number.
  QVariant Value() const;
  static constexpr int kMinimum = 1;
  static constexpr int kMaximum = 10;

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
  QPointer<MaskEdit> field_;
};

}  // namespace widgets
