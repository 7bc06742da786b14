// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A status bar of sunken panels with centred texts. The last panel takes the rest
// of the width. Each panel is a label, so assistive technology reads every text and
// hears of every change.

#include <QLabel>
#include <QVector>
#include <QWidget>

namespace widgets {

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  StatusBar(QWidget* parent, QVector<int> widths);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  QRect PanelRect(int panel) const;
  QLabel* Panel(int panel) const { return panels_.value(panel); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QVector<int> widths_;
  QVector<QLabel*> panels_;
};

}  // namespace widgets
