// The editor: welcome screen, editing, and the end through the close button
// or the File menu's exit.
#include "platform/front_end.h"
#include "shell/ONEND.h"
#include "shell/ONSTART.h"
#include "shell/PROCESS.h"

int main() {
    // Closing the window from the desktop acts as the close button.
    platform::set_close_handler(OnEnd);
    OnStart();
    OnProcess();
    OnEnd();
}
