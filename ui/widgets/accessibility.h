#pragma once
// What assistive technology sees of our own controls: roles, names, states and
// the actions a screen reader can trigger.

namespace widgets {

// Registers the accessible interfaces of this folder's widgets (once).
void InstallAccessibility();

}  // namespace widgets
