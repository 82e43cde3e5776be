// The window front end (SDL2): the editor's picture in a desktop window.
#pragma once

#include "platform/front_end.h"

namespace platform::window {

// The table a main installs (install_front_end).
extern const FrontEnd kFrontEnd;

}  // namespace platform::window
