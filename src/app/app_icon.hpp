#pragma once
// The program's icon, built into the program: a portable copy or a run from
// the build folder has it too, and reading no icon theme keeps start-up short.

namespace pebble {

// Sets the icon of every window of the application (and of the about page).
void SetApplicationIcon();

}  // namespace pebble
