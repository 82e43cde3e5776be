// ONSTART: graphics start, the welcome screen, the editing screen.
#include "shell/ONSTART.h"

#include "console/GRAPH.h"
#include "shell/STBAR.h"
#include "shell/TEXTS.h"
#include "shell/WPDRAW.h"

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
