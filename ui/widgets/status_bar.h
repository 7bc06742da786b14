#pragma once
// A status bar of sunken panels with centred texts. The last panel takes the rest
// of the width.

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace widgets {

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  StatusBar(QWidget* parent, QVector<int> widths);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const { return texts_.value(panel); }
  int PanelCount() const { return static_cast<int>(texts_.size()); }
  QRect PanelRect(int panel) const;

 signals:
  void panelTextChanged(int panel, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVector<int> widths_;
  QStringList texts_;
};

}  // namespace widgets
