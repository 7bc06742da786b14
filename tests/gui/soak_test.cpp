// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Random play through the real windows: keys in whichever window is active, the
// buttons of both windows, menu commands, scene clicks, answers in every dialog and
// the system's close request on every window. After every input the whole program
// must still agree with itself.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>

#include "engine/progression.h"
#include "tests/gui/game_fixture.h"
#include "tests/support/invariants.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/spin_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/window_refs.h"

namespace {

int InputCount() {
  if (const char* count = std::getenv("KOLTSEGRAD_SOAK_INPUTS")) return std::atoi(count);
  return KOLTSEGRAD_SOAK_DEFAULT_INPUTS;
}

bool AnyBlockingOpen() {
  return exiter->isVisible() || levsel->isVisible() || victory->isVisible() ||
         aboutbox->isVisible();
}

// The window a player's keys would reach now.
QWidget* ActiveWindow() {
  for (QWidget* w : std::initializer_list<QWidget*>{exiter, victory, aboutbox, levsel}) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}

class Soak : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Answers the refused drop's message box as soon as it is up.
    answerer_.setInterval(1);
    QObject::connect(&answerer_, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->accept();
      }
    });
    answerer_.start();
  }

  void TearDown() override {
    answerer_.stop();
    GameFixture::TearDown();
  }

  template <typename T>
  T Pick(std::initializer_list<T> items) {
    return items.begin()[random_() % items.size()];
  }

  void KeyIn(QWidget* window, Qt::Key key) {
    ActivateAndWait(window);
    Key(key);
  }

  void RandomInput() {
    QWidget* active = ActiveWindow();
    const int roll = static_cast<int>(random_() % 100);
    if (active == exiter || active == exiter1) {
      // Every answer but "Да", which would end the run.
      if (roll < 40) {
        Click(exiter->BitBtn1);
      } else if (roll < 70) {
        KeyIn(exiter, Qt::Key_Escape);
      } else {
        exiter->close();
      }
      return;
    }
    if (active) plan_.clear();  // a window came up: the plan is off
    if (active == victory) {
      if (roll < 35) {
        KeyIn(victory, Qt::Key_Return);
      } else if (roll < 70) {
        KeyIn(victory, Qt::Key_Escape);
      } else if (roll < 80) {
        KeyIn(victory, Pick({Qt::Key_Space, Qt::Key_Tab, Qt::Key_Left}));
      } else if (roll < 90) {
        Click(Pick({victory->BitBtn1, victory->BitBtn2}));
      } else {
        victory->close();
      }
      return;
    }
    if (active == aboutbox) {
      if (roll < 50) {
        Click(aboutbox->Button1);
      } else if (roll < 80) {
        KeyIn(aboutbox, Pick({Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Left}));
      } else {
        aboutbox->close();
      }
      return;
    }
    if (active == levsel) {
      if (roll < 45) {
        KeyIn(levsel, Pick({Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5, Qt::Key_9,
                            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_A, Qt::Key_Left, Qt::Key_Up,
                            Qt::Key_Space, Qt::Key_Tab}));
      } else if (roll < 65) {
        widgets::SpinButton* spin = levsel->SpinButton1;
        Click(spin, roll % 2 ? spin->UpRect().center() : spin->DownRect().center());
      } else if (roll < 80) {
        KeyIn(levsel, Pick({Qt::Key_Return, Qt::Key_Escape}));
      } else if (roll < 95) {
        Click(Pick({levsel->BitBtn1, levsel->BitBtn2}));
      } else {
        levsel->close();
      }
      return;
    }
    // Play: the main window, the pad, the menu, exiter1 and the rules beside them.
    // Now and then a player who knows the solution plays it out, key by key, so
    // that wins at every count and the last level are reached too.
    if (!plan_.empty()) {
      KeyIn(Form1, plan_.front());
      plan_.pop_front();
      return;
    }
    if (random_() % 100 < 2) {
      PlanSolution();
      return;
    }
    if (roll < 40) {
      KeyIn(fmMag->isVisible() && roll % 3 == 0 ? static_cast<QWidget*>(fmMag)
                                                : static_cast<QWidget*>(Form1),
            Pick({Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_Space, Qt::Key_F2,
                  Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up}));
    } else if (roll < 60) {
      Click(Pick(
          {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4}));
    } else if (roll < 70) {
      if (fmMag->isVisible()) {
        Click(Pick(
            {fmMag->SpeedButton1, fmMag->SpeedButton2, fmMag->SpeedButton3, fmMag->SpeedButton4}));
      }
    } else if (roll < 75) {
      ClickScene({static_cast<int>(random_() % 618), static_cast<int>(random_() % 477)});
    } else if (roll < 82) {
      Form1->Timer3Timer();  // a pick-up tick between inputs
    } else if (roll < 94) {
      Menu(Pick({Form1->N2, Form1->N2, Form1->N56, Form1->N12, Form1->N13, Form1->N7, Form1->N9,
                 Form1->mmwn}));
    } else if (roll < 96) {
      Form1->close();  // the system's close request: only with no dialog over it
    } else if (roll < 98) {
      Pick<QWidget*>({fmMag, helper})->close();
    } else if (exiter1->isVisible()) {
      if (roll % 2) {
        Click(exiter1->BitBtn1);
      } else {
        exiter1->close();
      }
    }
  }

  void PlanSolution() {
    plan_.push_back(Qt::Key_F2);
    int magnet = 1;
    const std::function<void(int, int, int, int)> solve = [&](int n, int from, int to, int via) {
      if (n == 0) return;
      solve(n - 1, from, via, to);
      for (const int target : {from, to}) {
        for (; magnet < target; ++magnet) plan_.push_back(Qt::Key_Right);
        for (; magnet > target; --magnet) plan_.push_back(Qt::Key_Left);
        plan_.push_back(Qt::Key_Space);
      }
      solve(n - 1, via, to, from);
    };
    solve(Game.RingCount, 1, 3, 2);
  }

  void CheckEverything(int step) {
    engine::GameState state = Game;
    const bool marker = state.RingCount == engine::AllLevelsPassed;
    ASSERT_TRUE(!marker || victory->isVisible())
        << "marker outside the victory window, input " << step;
    if (marker) state.RingCount = engine::MaxRingCount;
    ASSERT_EQ(testing_support::BrokenInvariant(state), "") << "input " << step;
    ASSERT_TRUE(ScenePicturesAgree()) << "input " << step;
    ASSERT_TRUE(StepButtonsAgree()) << "input " << step;
    ASSERT_EQ(Form1->StatusBar1->PanelText(1),
              Game.MagnetOn ? TForm1::kMagnetOnText : TForm1::kMagnetOffText)
        << "input " << step;
    const bool free = !AnyBlockingOpen();
    ASSERT_EQ(Form1->AcceptsInput(), free) << "input " << step;
    ASSERT_EQ(fmMag->AcceptsInput(), free) << "input " << step;
  }

  std::mt19937 random_{20261214};
  std::deque<Qt::Key> plan_;
  QTimer answerer_;
};

}  // namespace

TEST_F(Soak, RandomInputsKeepEverythingConsistent) {
  const int inputs = InputCount();
  // How often each window was reached, so that a soak that never leaves the main
  // window cannot pass for a thorough one.
  std::map<QWidget*, int> reached;
  int wins = 0;
  for (int i = 0; i < inputs; ++i) {
    const bool before = victory->isVisible();
    RandomInput();
    CheckEverything(i);
    if (HasFatalFailure()) return;
    if (!before && victory->isVisible()) ++wins;
    for (QWidget* w : std::initializer_list<QWidget*>{exiter, exiter1, levsel, victory, aboutbox,
                                                      helper, fmMag}) {
      if (w->isVisible()) ++reached[w];
    }
    if (i % 64 == 0) QApplication::processEvents();
  }
  std::printf("soak: %d inputs, %d wins, windows open for %d/%d/%d/%d/%d/%d/%d inputs\n", inputs,
              wins, reached[exiter], reached[exiter1], reached[levsel], reached[victory],
              reached[aboutbox], reached[helper], reached[fmMag]);
  if (inputs >= 100000) {
    EXPECT_GT(wins, 0);
    for (const auto& [window, count] : reached) EXPECT_GT(count, 0);
    EXPECT_EQ(reached.size(), 7u);
  }
}
