#pragma once
// The exit question after the last level: the same window as the exit
// confirmation, but "Нет" starts over at three rings and it blocks nothing.

#include "exu.h"

class Texiter1 : public Texiter {
  Q_OBJECT
 public:
  Texiter1() = default;

  void BitBtn1Click() override;
  void yesClick() override;
};
