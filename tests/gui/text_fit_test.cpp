// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text that a window shows in a box of fixed size is seen whole, in the font
// the box actually gets on this machine (a stand-in face where the designed one is
// missing). Run at a device pixel ratio of 1 and of 2.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStringList>

#include "engine/progression.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/dialogs/x600.h"
#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/window_refs.h"

namespace {

// Room inside a button's raised edge.
constexpr int kButtonEdges = 4;

std::string Describe(const QWidget* box, const QString& text) {
  const QFontInfo used(box->font());
  return QStringLiteral("%1 in %2 \"%3\": \"%4\" in %5 %6px%7")
      .arg(box->window()->metaObject()->className(), box->metaObject()->className(),
           box->objectName(), text, used.family())
      .arg(used.pixelSize())
      .arg(used.bold() ? " bold" : "")
      .toStdString();
}

void ExpectWhole(const QLabel* label) {
  for (const QString& line : label->text().split('\n')) {
    const int advance = QFontMetrics(label->font()).horizontalAdvance(line);
    EXPECT_LE(advance, label->contentsRect().width()) << Describe(label, line);
  }
  // A bold text keeps its weight in the stand-in face.
  if (label->font().bold()) {
    EXPECT_TRUE(QFontInfo(label->font()).bold()) << Describe(label, {});
  }
}

// The controls of `window` itself, not of the windows it owns.
template <typename Control>
QList<Control*> ControlsOf(const QWidget* window) {
  QList<Control*> own;
  for (Control* control : window->findChildren<Control*>()) {
    if (control->window() == window) own.append(control);
  }
  return own;
}

void ExpectEveryTextWhole(QWidget* window) {
  if (window->layout()) window->layout()->activate();  // boxes as they are once shown
  for (const QLabel* label : ControlsOf<QLabel>(window)) {
    if (label->text().isEmpty() || label->wordWrap()) continue;
    ExpectWhole(label);
  }
  for (const auto* button : ControlsOf<widgets::GlyphButton>(window)) {
    EXPECT_LE(button->ContentWidth(), button->width() - kButtonEdges)
        << Describe(button, button->text());
  }
  for (const auto* button : ControlsOf<widgets::SpeedButton>(window)) {
    EXPECT_LE(button->ContentWidth(), button->width() - kButtonEdges)
        << Describe(button, button->Caption());
  }
}

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateWindows();
    Form1->show();  // the status bar lays out its panels once shown
  }
  void TearDown() override { DestroyWindows(); }
};

}  // namespace

TEST_F(TextFit, EveryWindowShowsItsTextsWhole) {
  for (QWidget* window :
       std::initializer_list<QWidget*>{Form1, splashscreen, levsel, exiter, helper, victory,
                                       exiter1, aboutbox, exiter2, fmMag}) {
    SCOPED_TRACE(window->metaObject()->className());
    ExpectEveryTextWhole(window);
  }
}

TEST_F(TextFit, EveryStatusTextFitsItsPanel) {
  const std::vector<std::pair<int, QStringList>> texts = {
      {0, {TForm1::kSoundOnText, TForm1::kSoundOffText}},
      {1, {TForm1::kMagnetOnText, TForm1::kMagnetOffText}},
      {2, {TForm1::kTaskText, TForm1::kSolvedText}},
  };
  for (const auto& [panel, shown] : texts) {
    for (const QString& text : shown) {
      Form1->StatusBar1->SetPanelText(panel, text);
      ExpectWhole(Form1->StatusBar1->Panel(panel));
    }
  }
  ExpectWhole(Form1->StatusBar1->Panel(3));
}

// Every praise and every question, from one ring to the last level.
TEST_F(TextFit, EveryVictoryTextFitsItsBoxInTheWindowsFace) {
  for (int count = engine::MinRingCount; count <= engine::MaxRingCount; ++count) {
    for (int draw : {0, 1}) {
      engine::GameState state{};
      state.RingCount = static_cast<std::uint8_t>(count);
      victory->ShowTexts(engine::PrepareVictory(state, [draw] { return draw; }));
      SCOPED_TRACE(count);
      ExpectWhole(victory->Panel1);
      ExpectWhole(victory->label2);
      // The box, the colour and the weight stay as designed; only the size may give way.
      EXPECT_EQ(victory->Panel1->geometry(), QRect(8, 8, 417, 41));
      EXPECT_EQ(victory->Panel1->palette().color(QPalette::WindowText), QColor(Qt::red));
      EXPECT_TRUE(victory->Panel1->font().bold());
      EXPECT_EQ(victory->Panel1->font().family(), Tvictory::PraiseFont().family());
      EXPECT_LE(victory->Panel1->font().pixelSize(), 15);
    }
  }
}

// Where a text fits at the designed size it keeps it.
TEST_F(TextFit, AShortTextKeepsTheDesignedSize) {
  victory->ShowTexts({"Браво !", "?"});
  EXPECT_EQ(victory->Panel1->font().pixelSize(), Tvictory::PraiseFont().pixelSize());
}
