// ONSTART: graphics start, the welcome screen, the editing screen.
#include "shell/start_screens.h"

#include "console/screen_session.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/screen_frame.h"

void OnStart() {
    start_graphics(text::kTitle);
    MainWin();
    read_key();  // any key dismisses the welcome panel; which one does not matter
    MainWin2();
}

void MainWin() {
    WinPlace();
    TitleBar();
    MenuBar();
    Welcome();
    StateBar();
}

void MainWin2() {
    WinPlace();
    TitleBar();
    MenuBar();
    ElementBar();
    EditBar();
    WorkPlace();
    StateBar();
}
