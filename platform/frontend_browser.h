// The browser front end (Emscripten): the editor's picture in the page's
// canvas "#screen".
#pragma once

#include "platform/front_end.h"

namespace platform::browser {

// The table a main installs (install_front_end).
extern const FrontEnd kFrontEnd;

}  // namespace platform::browser
