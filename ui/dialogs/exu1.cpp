// exu1: the exit window after the last level (Texiter1, reached as exiter1).
#include "exu1.h"

#include "MainU.h"
#include "levselU.h"
#include "progression.h"
#include "windows.h"

void Texiter1::BitBtn1Click() {
  engine::AnswerCompletionNo(Game);
  Form1->renewClick();
  TryClose();
  levsel->ShowInFront();
}

void Texiter1::yesClick() {
  EndProgram();
}
