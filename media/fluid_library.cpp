// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/fluid_library.h"

#include "media/dynamic_library.h"

namespace media::fluid {
namespace {

dynamic::Loaded BindAll() {
  dynamic::Loaded result;
  void* const library = dynamic::Open(KOLTSEGRAD_FLUID_LIBRARY, result.error);
  if (library == nullptr) return result;
  bool ok = true;
// After the first failure `ok &&` skips the remaining binds, so the error keeps the name of the
// first function not found.
#define KOLTSEGRAD_BIND(name) ok = ok && dynamic::Bind(library, #name, name, result.error);
  KOLTSEGRAD_FLUID_FUNCTIONS(KOLTSEGRAD_BIND)
#undef KOLTSEGRAD_BIND
  if (!ok) {
// Functions bound before the failure still hold addresses; clearing the whole list leaves the
// pointers either all set or all null.
#define KOLTSEGRAD_CLEAR(name) name = nullptr;
    KOLTSEGRAD_FLUID_FUNCTIONS(KOLTSEGRAD_CLEAR)
#undef KOLTSEGRAD_CLEAR
  }
  result.ok = ok;
  return result;
}

}  // namespace

bool Load(std::string& error) {
  return dynamic::LoadOnce<BindAll>(error);
}

}  // namespace media::fluid
