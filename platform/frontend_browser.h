// The browser front end (Emscripten): the editor's picture in the page's
// canvas "#screen".
#pragma once

#include "platform/front_end.h"

namespace platform::browser {

// The table a main installs (install_front_end).
extern const FrontEnd kFrontEnd;
// Ends the program's wait after input fed from outside the canvas's own
// handlers (a key the page pushes), as those handlers do.
void wake_for_input();

}  // namespace platform::browser
