#include "blocking.h"

#include "MagUnit.h"
#include "MainU.h"
#include "windows.h"

namespace {

void SetPlayAcceptsInput(bool accepts) {
  Form1->SetAcceptsInput(accepts);
  // The pad is created last: the main window's first reset runs before it exists.
  if (fmMag) fmMag->SetAcceptsInput(accepts);
}

}  // namespace

void BlockPlay() {
  SetPlayAcceptsInput(false);
}

void UnblockPlay() {
  SetPlayAcceptsInput(true);
  // Play goes on where it is heard: on the board.
  Form1->FocusBoard();
}
