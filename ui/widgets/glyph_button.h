// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A push button with a glyph left of its caption, in the classic look: it takes
// the focus, shows a focus rectangle and a thick border when it is the default.

#include <QAbstractButton>

#include "ui/art/art.h"

namespace widgets {

class GlyphButton : public QAbstractButton {
  Q_OBJECT
 public:
  GlyphButton(QWidget* parent, const QString& caption);
  GlyphButton(QWidget* parent, const QString& caption, art::Glyph glyph);

  void SetDefault(bool isDefault);
  bool IsDefault() const { return default_; }
  // Width of the glyph and the caption side by side, as painted.
  int ContentWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool hasGlyph_ = false;
  art::Glyph glyph_{};
  bool default_ = false;
  static constexpr int kSpacing = 4;  // between glyph and caption
};

}  // namespace widgets
