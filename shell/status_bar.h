// STBAR: the status bar.
#pragma once

void StateBar();                // the sunken frame
void SB_clear();                // empties its inside
void SB_show(const char* str);  // writes GB2312 text into it (without clearing)
