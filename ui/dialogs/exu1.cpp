#include "exu1.h"

#include "MainU.h"
#include "levselU.h"
#include "progression.h"
#include "windows.h"

void Texiter1::BitBtn1Click() {
  engine::AnswerCompletionNo(Game);
  Form1->renewClick();
  Close();
  levsel->Show();
}

void Texiter1::yesClick() {
  EndProgram();
}
