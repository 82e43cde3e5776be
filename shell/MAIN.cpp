// The editor: welcome screen, editing, and the end through the close button
// or the File menu's exit.
#include "platform/front_end.h"
#include "platform/frontend_window.h"
#include "shell/ONEND.h"
#include "shell/ONSTART.h"
#include "shell/PROCESS.h"

int main() {
    platform::install_front_end(platform::window::front_end);
    // Closing the window from the desktop acts as the close button.
    platform::set_close_handler(OnEnd);
    OnStart();
    OnProcess();
    OnEnd();
}
