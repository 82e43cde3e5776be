// MENUCMD: the nineteen commands behind the pull-down items.
#pragma once

#include "model/program.h"

void FileNew(Grid worket, PRO_STATUES* pro_sts);
void FileOpen(Grid worket, PRO_STATUES* pro_sts);
// Opens the program file at `path` (any path) as Open does and keeps the path
// as the program's file; a path that names nothing yet starts an empty
// program that Save creates there.
void OpenAtStart(const char* path, Grid worket, PRO_STATUES* pro_sts);
void FileSave(Grid worket, PRO_STATUES* pro_sts);
void FileSaas(Grid worket, PRO_STATUES* pro_sts);
void FileExit(Grid worket, PRO_STATUES* pro_sts);
void EditAdd(Grid worket, PRO_STATUES* pro_sts);
void EditCut(Grid worket, PRO_STATUES* pro_sts);
void EditCopy(Grid worket, PRO_STATUES* pro_sts);
void EditPaste(Grid worket, PRO_STATUES* pro_sts);
void EditDel(Grid worket, PRO_STATUES* pro_sts);
void ToolReflh(Grid worket, PRO_STATUES* pro_sts);
void ToolUndo(Grid worket, PRO_STATUES* pro_sts);
void ToolClean(Grid worket, PRO_STATUES* pro_sts);
void FindTp(Grid worket, PRO_STATUES* pro_sts);
void FindBm(Grid worket, PRO_STATUES* pro_sts);
void FindFind(Grid worket, PRO_STATUES* pro_sts);
void ViewTixin(Grid worket, PRO_STATUES* pro_sts);
void ViewZiling(Grid worket, PRO_STATUES* pro_sts);
void HelpAbout(Grid worket, PRO_STATUES* pro_sts);
