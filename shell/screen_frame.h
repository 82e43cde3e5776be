// WPDRAW: the fixed parts of the screen.
#pragma once

void WinPlace();
void TitleBar();
void ExitBm();
void MenuBar();
void ElementBar();
void DrawElem(int x, int y, int id);  // palette icon id 0..13 with its button's top-left at (x, y)
void EditBar();
void WorkPlace();
void Welcome();
