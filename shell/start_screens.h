// ONSTART: graphics start, the welcome screen and the editing screen.
#pragma once

void OnStart();
void MainWin();   // welcome screen: WinPlace, TitleBar, MenuBar, Welcome, StateBar
void MainWin2();  // editing screen: WinPlace, TitleBar, MenuBar, ElementBar, EditBar, WorkPlace,
                  // StateBar
